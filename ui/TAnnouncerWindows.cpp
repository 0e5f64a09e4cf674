// How a text reaches assistive technology on Windows: as a UI Automation notification of the
// window, which Windows screen readers speak. Qt before 6.8 raises none of its own, and its
// Notification role becomes a name change that they leave unspoken.
#include "TAnnouncer.h"

#include <QLibrary>
#include <QWidget>

#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>

namespace {

// UIAutomationCore's values, which this MinGW's headers do not have yet.
constexpr int NotificationKindActionCompleted = 2;
// Each outcome in full and in turn: with a "most recent" processing, NVDA cancels what it is still
// saying and Narrator drops what waits, so the next row's instruction would cut off the erased cells.
constexpr int NotificationProcessingImportantAll = 0;

using TClientsAreListening = BOOL(WINAPI*)();
using THostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
using TRaiseNotificationEvent = HRESULT(WINAPI*)(IRawElementProviderSimple*, int, int, BSTR, BSTR);

// Resolved as Qt resolves it: Windows before 10's 1709 update has no notification event.
template <typename TFunction>
TFunction Resolved(const char* name)
{
    return reinterpret_cast<TFunction>(QLibrary::resolve(QStringLiteral("uiautomationcore"), name));
}

} // namespace

void TAnnouncer::Announce(const QString& text)
{
    // Qt turns its accessibility on only as a client first asks the window, which may come after
    // the instructions at start; a screen reader listens from before.
    static const auto clientsAreListening = Resolved<TClientsAreListening>("UiaClientsAreListening");
    static const auto hostProviderFromHwnd = Resolved<THostProviderFromHwnd>("UiaHostProviderFromHwnd");
    static const auto raiseNotificationEvent = Resolved<TRaiseNotificationEvent>("UiaRaiseNotificationEvent");
    if (!clientsAreListening || !hostProviderFromHwnd || !raiseNotificationEvent || !clientsAreListening()
        || text.isEmpty())
        return;
    IRawElementProviderSimple* provider = nullptr;
    if (FAILED(hostProviderFromHwnd(reinterpret_cast<HWND>(FWindow->winId()), &provider)))
        return;
    BSTR displayString = SysAllocString(reinterpret_cast<const wchar_t*>(text.utf16()));
    // One activity for every outcome of the exercise: none replaces another.
    BSTR activityId = SysAllocString(L"" EUKLID_APP_ID ".outcome");
    raiseNotificationEvent(provider, NotificationKindActionCompleted, NotificationProcessingImportantAll, displayString,
                           activityId);
    SysFreeString(activityId);
    SysFreeString(displayString);
    provider->Release();
}
