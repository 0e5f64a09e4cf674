; The Windows installer, in Slovak: for all users, into Program Files, with a Start-menu entry and
; an uninstaller that Windows lists. /S installs and uninstalls without a question, as a school's
; deployment tools run it. The build defines NAME, VERSION, PUBLISHER, MENU_NAME, PROGRAM, ICON,
; LICENCES (the page the installer shows), FILES and UNFILES (what it installs and removes, file
; by file) and OUTFILE; and SIGN, if it is signed.
Unicode true
; wine64 and 64-bit Windows start a 64-bit installer; the program is 64-bit anyway.
Target amd64-unicode
RequestExecutionLevel admin
ManifestDPIAware true
SetCompressor /SOLID lzma

!include MUI2.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"
!define UNINSTALLER "odinstalovat.exe"
!define SHORTCUT "$SMPROGRAMS\${MENU_NAME}.lnk"

; Signed as it is made, when the build defines SIGN, the command that signs a file: the installer,
; and the uninstaller, which the installer then writes as it was signed.
!ifdef SIGN
    !finalize '${SIGN} "%1"' = 0
    !uninstfinalize '${SIGN} "%1"' = 0
!endif

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${NAME}"
; In place of NSIS's own name and version, in English, at the foot of every page.
BrandingText "${NAME} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING

!insertmacro MUI_PAGE_WELCOME
; Free software asks for no consent: the page tells what the licences are, and goes on with Next.
!define MUI_PAGE_HEADER_TEXT "Licencie"
!define MUI_PAGE_HEADER_SUBTEXT "Program $(^NameDA) a všetko, čo sa s ním inštaluje, je slobodný softvér."
!define MUI_LICENSEPAGE_TEXT_TOP "Text posuniete klávesom Page Down."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Na používanie programu nemusíte s licenciami súhlasiť: hovoria, za akých podmienok ho smiete šíriť a meniť. Ich úplné znenie sa nainštaluje do priečinka licencie. $_CLICK"
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${LICENCES}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Slovak"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_SLOVAK} ProductName "${NAME}"
VIAddVersionKey /LANG=${LANG_SLOVAK} ProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_SLOVAK} FileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_SLOVAK} FileDescription "Inštalátor programu ${NAME}"
VIAddVersionKey /LANG=${LANG_SLOVAK} CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_SLOVAK} LegalCopyright "© ${PUBLISHER}"

; Every user of the computer gets the program and its Start-menu entry; the uninstall key lies
; in the 64-bit registry, where Windows looks for a 64-bit program's.
!macro ForAllUsers
    SetShellVarContext all
    SetRegView 64
!macroend
Function .onInit
    !insertmacro ForAllUsers
FunctionEnd
Function un.onInit
    !insertmacro ForAllUsers
FunctionEnd

Section "-${NAME}" program_files
    !include "${FILES}"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    SetOutPath "$INSTDIR"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayName "${NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\${PROGRAM},0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoModify 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoRepair 1
    ; In KiB, as NSIS counts the section's files.
    SectionGetSize ${program_files} $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

; Only what the installer put there goes, so that a folder chosen by hand keeps what else it holds.
Section Uninstall
    Delete "${SHORTCUT}"
    !include "${UNFILES}"
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
