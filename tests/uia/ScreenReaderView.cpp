// What a Windows screen reader is given of euklid, read through UI Automation as one reads it,
// while the exercise is played by keyboard: a wrong row, an entry too large, right rows to the
// finish. It checks the controls' roles, names and automation ids, the Tab order from the focus
// events, the error box, and that each outcome is raised once as a notification, with its text,
// from the program's log of Wine's notification stub (Wine 10 delivers none to a client).
// usage: ScreenReaderView PROGRAM LOG
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <uiautomation.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <deque>
#include <format>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::chrono::seconds WaitSeconds{std::atoi(std::getenv("EUKLID_WAIT_SECONDS"))};

std::string Utf8(const std::wstring& text)
{
    std::string utf8(static_cast<std::size_t>(text.size() * 3), '\0');
    utf8.resize(
        static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                     utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
}

void Say(std::FILE* to, const std::wstring& message)
{
    std::fputs(Utf8(L"screen-reader-windows: " + message + L"\n").c_str(), to);
    std::fflush(to);
}

[[noreturn]] void Fail(const std::wstring& message)
{
    Say(stderr, message);
    std::exit(1);
}

void Check(HRESULT result, const wchar_t* what)
{
    if (FAILED(result))
        Fail(std::format(L"{} failed: 0x{:08x}", what, static_cast<unsigned>(result)));
}

// Retries condition every 50 ms until it holds, or fails with what after the desktop's wait.
template <typename TCondition>
void Await(const std::wstring& what, TCondition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + WaitSeconds;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            Fail(std::format(L"{} (after {} s)", what, WaitSeconds.count()));
        std::this_thread::sleep_for(50ms);
    }
}

std::wstring Taken(BSTR text)
{
    std::wstring taken = text ? text : L"";
    SysFreeString(text);
    return taken;
}

std::wstring NameOf(IUIAutomationElement* element)
{
    BSTR name = nullptr;
    return SUCCEEDED(element->get_CurrentName(&name)) ? Taken(name) : L"";
}

// The names of the focused elements, in the order the focus-changed events tell them.
class TFocusEvents : public IUIAutomationFocusChangedEventHandler {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IUIAutomationFocusChangedEventHandler)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        return S_OK;
    }
    // A static object of the client's whole run.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement* sender) override
    {
        std::wstring name = NameOf(sender);
        const std::scoped_lock lock(FMutex);
        FNames.push_back(std::move(name));
        FChanged.notify_all();
        return S_OK;
    }

    // The next focused element's name, which must be expected, passing by the focus of a window
    // of its own, which this Wine tells as the focus moves to a read-only panel; or, with next
    // false, any later one.
    void AwaitFocus(const std::wstring& expected, bool next = true)
    {
        std::unique_lock lock(FMutex);
        for (;;) {
            if (!FChanged.wait_for(lock, WaitSeconds, [this] { return !FNames.empty(); }))
                Fail(L"no focus event, where the focus should go to \"" + expected + L"\"");
            const std::wstring name = FNames.front();
            FNames.pop_front();
            if (name == expected)
                return;
            if (next && !FWindows.contains(name))
                Fail(L"the focus went to \"" + name + L"\", where it should go to \"" + expected + L"\"");
        }
    }

    // The titles of the windows that hold the controls.
    void SetWindows(std::set<std::wstring> windows) { FWindows = std::move(windows); }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<std::wstring> FNames;
    std::set<std::wstring> FWindows;
};
TFocusEvents FocusEvents;

// --- The keyboard ---
void Press(WORD key, bool shift = false)
{
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD virtualKey, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    if (shift)
        add(VK_SHIFT, 0);
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    if (shift)
        add(VK_SHIFT, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    std::this_thread::sleep_for(30ms);
}

void PressWithControl(WORD key)
{
    std::vector<INPUT> inputs(4);
    for (INPUT& input : inputs)
        input.type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = VK_CONTROL;
    inputs[1].ki.wVk = key;
    inputs[2].ki.wVk = key;
    inputs[2].ki.dwFlags = KEYEVENTF_KEYUP;
    inputs[3].ki.wVk = VK_CONTROL;
    inputs[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    std::this_thread::sleep_for(30ms);
}

void Type(const std::wstring& digits)
{
    for (const wchar_t digit : digits)
        Press(static_cast<WORD>(digit));
}

// --- The window as the learner meets it ---
const std::wstring Caption = L"Euklidov algoritmus na hľadanie najväčšieho spoločného deliteľa";
// The error box's title, the program's name.
const std::wstring ProgramName = L"euklid";
const std::wstring Button = L"Skontroluj";
const std::wstring Panel = L"Správy";
const wchar_t* const Columns[] = {L"delenec", L"deliteľ", L"podiel", L"zvyšok"};
const wchar_t* const Ordinals[] = {L"druhom", L"treťom", L"štvrtom", L"piatom", L"šiestom", L"siedmom"};

std::wstring CellName(int row, int column)
{
    return std::format(L"{}. riadok, {}", row, Columns[column - 1]);
}

// The keyboard's way round the window: the first number, the button, the other cells, the panel.
std::vector<std::wstring> FocusOrder()
{
    std::vector<std::wstring> order{CellName(1, 1), Button};
    for (int cell = 2; cell <= 28; ++cell)
        order.push_back(CellName((cell - 1) / 4 + 1, (cell - 1) % 4 + 1));
    order.push_back(Panel);
    return order;
}

const std::vector<std::wstring> Order = FocusOrder();
std::size_t Focus = 0;

std::size_t PlaceOf(const std::wstring& name)
{
    return static_cast<std::size_t>(std::find(Order.begin(), Order.end(), name) - Order.begin());
}

// Tab or Shift+Tab, the shorter way, to target; each step's focus event must name the next one.
void TabTo(const std::wstring& target)
{
    const std::size_t size = Order.size();
    const std::size_t ahead = (PlaceOf(target) + size - Focus) % size;
    const bool forward = ahead <= size - ahead;
    while (Order[Focus] != target) {
        Focus = (Focus + (forward ? 1 : size - 1)) % size;
        Press(VK_TAB, !forward);
        FocusEvents.AwaitFocus(Order[Focus]);
    }
}

std::wstring Clipboard()
{
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// What the focused cell holds, copied with the keyboard: this Wine gives no Value pattern.
std::wstring CopiedFromFocus()
{
    const std::wstring mark = L"(nothing copied)";
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (mark.size() + 1) * sizeof(wchar_t));
        std::wcscpy(static_cast<wchar_t*>(GlobalLock(data)), mark.c_str());
        GlobalUnlock(data);
        SetClipboardData(CF_UNICODETEXT, data);
        CloseClipboard();
    }
    PressWithControl('A');
    PressWithControl('C');
    std::wstring copied;
    Await(L"nothing was copied from " + Order[Focus],
          [&] { return (copied = Clipboard()) != mark && !copied.empty(); });
    return copied;
}

// --- The program's notifications, from Wine's log of its stub ---
struct TNotification {
    int Kind;
    int Processing;
    std::wstring Text;
};

// Wine writes a string as L"...", with \\, \", \n, \r, \t, and \XXXX in hexadecimal for the rest.
std::wstring Unescaped(const std::string& quoted, std::size_t& at)
{
    std::wstring text;
    for (at += 2; at < quoted.size() && quoted[at] != '"'; ++at) {
        if (quoted[at] != '\\') {
            text += static_cast<wchar_t>(quoted[at]);
            continue;
        }
        const char escaped = quoted[++at];
        if (std::isxdigit(static_cast<unsigned char>(escaped))) {
            text += static_cast<wchar_t>(std::stoi(quoted.substr(at, 4), nullptr, 16));
            at += 3;
        } else {
            text += escaped == 'n' ? L'\n' : escaped == 'r' ? L'\r' : escaped == 't' ? L'\t' : escaped;
        }
    }
    return text;
}

std::vector<TNotification> Notifications(const char* log)
{
    std::vector<TNotification> notifications;
    std::ifstream lines(log);
    const std::string marker = "UiaRaiseNotificationEvent (";
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find(marker);
        if (at == std::string::npos)
            continue;
        TNotification notification{};
        char provider[32] = {};
        if (std::sscanf(line.c_str() + at + marker.size(), "%31[^,], %d, %d, ", provider, &notification.Kind,
                        &notification.Processing)
            != 3)
            Fail(L"an unreadable line of Wine's notification stub");
        std::size_t text = line.find("L\"", at);
        if (text == std::string::npos || std::string(provider) == "0000000000000000")
            Fail(L"a notification without a text or a provider");
        notification.Text = Unescaped(line, text);
        notifications.push_back(notification);
    }
    return notifications;
}

std::size_t RaisedTimes(const char* log, const std::wstring& text)
{
    std::size_t times = 0;
    for (const TNotification& notification : Notifications(log))
        times += notification.Text == text;
    return times;
}

// Runs what, which must raise text once more than before.
template <typename TAction>
void Raises(const char* log, const std::wstring& text, TAction what)
{
    const std::size_t before = RaisedTimes(log, text);
    what();
    Await(L"not raised: " + text, [&] { return RaisedTimes(log, text) > before; });
}

// --- The controls, as UI Automation gives them ---
struct TControl {
    CONTROLTYPEID Type;
    std::wstring Name;
    std::wstring AutomationId;
};

std::vector<TControl> Controls(IUIAutomation* automation, IUIAutomationElement* root)
{
    IUIAutomationCondition* all = nullptr;
    Check(automation->CreateTrueCondition(&all), L"CreateTrueCondition");
    IUIAutomationElementArray* found = nullptr;
    Check(root->FindAll(TreeScope_Descendants, all, &found), L"FindAll");
    int count = 0;
    found->get_Length(&count);
    std::vector<TControl> controls;
    for (int i = 0; i < count; ++i) {
        IUIAutomationElement* element = nullptr;
        found->GetElement(i, &element);
        TControl control{.Type = 0, .Name = NameOf(element), .AutomationId = {}};
        element->get_CurrentControlType(&control.Type);
        // This Wine answers it only when asked as a property, without defaults.
        VARIANT id{};
        Check(element->GetCurrentPropertyValueEx(UIA_AutomationIdPropertyId, TRUE, &id), L"the automation id");
        if (id.vt == VT_BSTR)
            control.AutomationId = id.bstrVal;
        VariantClear(&id);
        element->Release();
        controls.push_back(control);
    }
    found->Release();
    all->Release();
    return controls;
}

// A control of that type, name and automation id (any, when it is empty); or the failure, with those of that name.
void Expect(const std::vector<TControl>& controls, const TControl& expected)
{
    std::wstring named;
    for (const TControl& control : controls) {
        if (control.Type == expected.Type && control.Name == expected.Name
            && (expected.AutomationId.empty() || control.AutomationId == expected.AutomationId))
            return;
        if (control.Name == expected.Name)
            named += std::format(L" type {} with the automation id \"{}\";", control.Type, control.AutomationId);
    }
    Fail(std::format(L"no control of type {} named \"{}\" with the automation id \"{}\"; of that name:{}",
                     expected.Type, expected.Name, expected.AutomationId, named.empty() ? L" none" : named));
}

// A shown top-level window of the process with that title.
HWND WindowOf(DWORD process, const std::wstring& title)
{
    struct TSearch {
        DWORD Process;
        const std::wstring& Title;
        HWND Found = nullptr;
    } search{process, title};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& wanted = *reinterpret_cast<TSearch*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t text[256] = {};
            GetWindowTextW(window, text, 256);
            if (owner != wanted.Process || !IsWindowVisible(window) || wanted.Title != text)
                return TRUE;
            wanted.Found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    // Unix lines in Wine's log, with which these are read.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (argc != 3)
        Fail(L"usage: ScreenReaderView PROGRAM LOG");
    const std::string log(argv[2], argv[2] + std::wcslen(argv[2]));
    Check(CoInitializeEx(nullptr, COINIT_MULTITHREADED), L"CoInitializeEx");
    IUIAutomation* automation = nullptr;
    Check(CoCreateInstance(CLSID_CUIAutomation8, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                           reinterpret_cast<void**>(&automation)),
          L"CoCreateInstance(CUIAutomation8)");
    // Listening from before the program starts, as a screen reader does.
    Check(automation->AddFocusChangedEventHandler(nullptr, &FocusEvents), L"AddFocusChangedEventHandler");

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION program{};
    std::wstring command = std::format(L"\"{}\"", argv[1]);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &program))
        Fail(L"the program did not start");
    HWND window = nullptr;
    Await(L"no window captioned " + Caption, [&] { return (window = WindowOf(program.dwProcessId, Caption)); });
    SetForegroundWindow(window);
    IUIAutomationElement* root = nullptr;
    Check(automation->ElementFromHandle(window, &root), L"ElementFromHandle");

    // The controls that a screen reader names.
    const std::vector<TControl> controls = Controls(automation, root);
    for (int cell = 1; cell <= 28; ++cell)
        Expect(controls,
               {UIA_EditControlTypeId, CellName((cell - 1) / 4 + 1, (cell - 1) % 4 + 1), std::format(L"Edit{}", cell)});
    Expect(controls, {UIA_ButtonControlTypeId, Button, L"Button2"});
    Expect(controls, {UIA_EditControlTypeId, Panel, L"Memo1"});

    // The whole way round by Tab from the first number; the play goes by Shift+Tab too.
    FocusEvents.SetWindows({Caption, ProgramName});
    FocusEvents.AwaitFocus(Order[0], false);
    for (std::size_t step = 0; step < Order.size(); ++step)
        TabTo(Order[(Focus + 1) % Order.size()]);
    const std::wstring first = CopiedFromFocus();
    TabTo(CellName(1, 2));
    const std::wstring second = CopiedFromFocus();

    struct TRow {
        int Dividend, Divisor, Quotient, Remainder;
    };
    std::vector<TRow> rows;
    for (int dividend = std::stoi(first), divisor = std::stoi(second);;) {
        rows.push_back({dividend, divisor, dividend / divisor, dividend % divisor});
        if (dividend % divisor == 0)
            break;
        dividend = std::exchange(divisor, dividend % divisor);
    }
    const int divisor = rows.back().Divisor;

    const std::wstring start
        = L"Do tretieho okienka v prvom riadku napíšte podiel a do štvrtého zvyšok. Potom stlačte Skontroluj.";
    Await(L"not raised at start: " + start, [&] { return RaisedTimes(log.c_str(), start) > 0; });
    std::vector<std::wstring> outcomes{start};

    const auto typeInto = [](const std::wstring& cell, int number) {
        TabTo(cell);
        Type(std::to_wstring(number));
    };
    const auto check = [] {
        TabTo(Button);
        Press(VK_SPACE);
    };

    // A wrong quotient beside the right remainder: the quotient's cell alone is named as erased.
    const std::wstring erased = std::format(L"Zmazané: {}.", CellName(1, 3));
    typeInto(CellName(1, 3), rows[0].Quotient + 1);
    typeInto(CellName(1, 4), rows[0].Remainder);
    Raises(log.c_str(), erased, check);
    outcomes.push_back(erased);

    // A quotient too large to read: the error box, its message, the focus on OK and back.
    TabTo(CellName(1, 3));
    Type(L"99999999999");
    check();
    FocusEvents.AwaitFocus(L"OK", false);
    HWND box = WindowOf(program.dwProcessId, ProgramName);
    if (!box)
        Fail(L"no error box named euklid");
    IUIAutomationElement* boxElement = nullptr;
    Check(automation->ElementFromHandle(box, &boxElement), L"ElementFromHandle(error box)");
    // A screen reader reads a window of its own, opened over the exercise, as a dialog.
    CONTROLTYPEID boxType = 0;
    boxElement->get_CurrentControlType(&boxType);
    if (boxType != UIA_WindowControlTypeId)
        Fail(std::format(L"the error box is of type {}, not a window", boxType));
    Expect(Controls(automation, boxElement),
           {UIA_TextControlTypeId, L"'99999999999' is not a valid integer value.", L""});
    boxElement->Release();
    Press(VK_RETURN);
    FocusEvents.AwaitFocus(Button, false);

    // Every row right, to the finish.
    for (std::size_t number = 1; number <= rows.size(); ++number) {
        const TRow& row = rows[number - 1];
        const int row1 = static_cast<int>(number);
        if (number > 1) {
            typeInto(CellName(row1, 1), row.Dividend);
            typeInto(CellName(row1, 2), row.Divisor);
        }
        typeInto(CellName(row1, 3), row.Quotient);
        typeInto(CellName(row1, 4), row.Remainder);
        const std::wstring outcome = number == rows.size()
            ? std::format(L"Výborne! Najväčším spoločným deliteľom čísel {} a {} je číslo {}.", first, second, divisor)
            : std::format(L"Do okienok v {} riadku vpíšte čísla podľa pravidiel Euklidovho algoritmu. Potom stlačte "
                          L"Skontroluj",
                          Ordinals[number - 1]);
        Raises(log.c_str(), outcome, check);
        outcomes.push_back(outcome);
    }

    root->Release();
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(program.hProcess, static_cast<DWORD>(WaitSeconds.count() * 1000)) != WAIT_OBJECT_0)
        Fail(L"the program did not end on closing its window");

    // Each outcome once, and nothing else; none may replace another in a screen reader's queue.
    const std::vector<TNotification> raised = Notifications(log.c_str());
    std::wstring problems;
    for (const std::wstring& outcome : outcomes) {
        if (const std::size_t times = RaisedTimes(log.c_str(), outcome); times != 1)
            problems += std::format(L"\n  raised {} times: {}", times, outcome);
    }
    if (raised.size() != outcomes.size())
        problems += std::format(L"\n  {} notifications raised, where {} outcomes were", raised.size(), outcomes.size());
    for (const TNotification& notification : raised) {
        if (notification.Processing != NotificationProcessing_ImportantAll
            && notification.Processing != NotificationProcessing_All)
            problems += std::format(L"\n  processing {}, which drops earlier ones: {}", notification.Processing,
                                    notification.Text);
    }
    if (!problems.empty())
        Fail(problems);
    Say(stdout,
        std::format(L"{} controls read, the Tab order, the error box, and {} outcomes raised once each",
                    controls.size(), outcomes.size()));
    return 0;
}
