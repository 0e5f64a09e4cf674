// Qt for WebAssembly's own mirror is off until a hidden button of its own is pressed, leaves line
// edits unnamed, shows labels as text boxes, gives a message box no dialog role, passes no
// announcement on, and leaves the browser's focus on its one hidden input whichever control has
// Qt's. This one is built from the same accessible interfaces that the desktops' bridges read, so
// a control is named and described as there, and it keeps the browser's focus where Qt's is.
#include "PageMirrorWeb.h"

#include "InputElementWeb.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using emscripten::val;

namespace {

// The element a control of a role becomes, and the ARIA role it is given where the element has
// none of its own; a role not here is a container, whose children take its place. A message box
// is a dialog, not an alert dialog: Orca tells an alert dialog as it comes into the page and again
// for the focus in it, the second time often once the box has closed.
struct TElementKind {
    QAccessible::Role Role;
    const char* Tag;
    const char* AriaRole;
};

constexpr std::array<TElementKind, 5> ElementKinds = {{
    {.Role = QAccessible::EditableText, .Tag = "input", .AriaRole = nullptr},
    {.Role = QAccessible::Button, .Tag = "button", .AriaRole = nullptr},
    {.Role = QAccessible::StaticText, .Tag = "div", .AriaRole = nullptr},
    {.Role = QAccessible::Graphic, .Tag = "div", .AriaRole = "img"},
    {.Role = QAccessible::AlertMessage, .Tag = "div", .AriaRole = "dialog"},
}};

const TElementKind* KindOf(QAccessible::Role role)
{
    const auto* kind = std::ranges::find(ElementKinds, role, &TElementKind::Role);
    return kind == ElementKinds.end() ? nullptr : kind;
}

// Chromium holds a loading page's accessibility events back, for up to 350 ms, and sends them in
// one batch: a text announced in the batch that tells of the load comes before it there, and Orca,
// not yet told that the page is the window's, drops it as a background tab's.
constexpr double QuietAfterLoadMs = 500;

double MsUntilAnnouncing()
{
    const val navigation = val::global("performance").call<val>("getEntriesByType", std::string("navigation"))[0];
    const double loaded = navigation.isUndefined() ? 0 : navigation["loadEventEnd"].as<double>();
    const double now = val::global("performance").call<double>("now");
    // Not yet ended: the program started in the page's load event.
    return (loaded > 0 ? loaded : now) + QuietAfterLoadMs - now;
}

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

val Document()
{
    return val::global("document");
}

val NewElement(const char* tag)
{
    return Document().call<val>("createElement", std::string(tag));
}

void SetAttribute(val& element, const char* name, const QString& value)
{
    if (value.isEmpty())
        element.call<void>("removeAttribute", std::string(name));
    else
        element.call<void>("setAttribute", std::string(name), Utf8(value));
}

void Place(val& element, const QRect& rect)
{
    val style = element["style"];
    style.set("position", std::string("absolute"));
    style.set("margin", std::string("0"));
    style.set("left", std::to_string(rect.x()) + "px");
    style.set("top", std::to_string(rect.y()) + "px");
    style.set("width", std::to_string(rect.width()) + "px");
    style.set("height", std::to_string(rect.height()) + "px");
}

// The folder of a top-level window's page elements that Qt keeps for accessibility, under its
// canvas; Qt's screen is a shadow tree of the page's box.
val AccessibilityContainer(QWidget* window)
{
    const val host = Document().call<val>("getElementById", std::string("qt-shadow-container"));
    const std::string id = "qt-window-" + std::to_string(window->windowHandle()->winId());
    const val qtWindow = host["shadowRoot"].call<val>("getElementById", id);
    return qtWindow.call<val>("querySelector", std::string(".qt-window-a11y-container"));
}

class TPageMirror : public QObject {
public:
    TPageMirror();

    void Announce(const QString& text);
    void FocusIn(const val& event);
    void BeforeInput(const val& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TMirrored {
        QPointer<QWidget> Widget;
        QPointer<QWidget> Window;
        val Element;
    };

    void Tell(const QString& text);
    void MirrorWindow(QWidget* window);
    void ForgetWindow(QWidget* window);
    void Mirror(QWidget* window, QWidget* widget, val& root);
    void Track(QWidget* widget);
    void SyncText(QWidget* widget);
    void SyncSelection(QWidget* widget);
    void SyncState(QWidget* widget);
    void FocusMirrorOf(QWidget* widget);
    void KeepModalityOf(QWidget* shown);
    val* ElementOf(QWidget* widget);

    QHash<QWidget*, TMirrored> FMirrored;
    QHash<int, QPointer<QWidget>> FByIndex;
    int FNextIndex = 0;
    std::array<val, 2> FLiveRegions;
    std::size_t FNextRegion = 0;
    QStringList FWaiting;
};

TPageMirror* Mirror = nullptr;

// The controls under `iface` that are mirrored, in the window's order, its containers left out.
void CollectControls(QAccessibleInterface* iface, std::vector<QWidget*>& controls)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        auto* widget = child ? qobject_cast<QWidget*>(child->object()) : nullptr;
        if (!widget)
            continue;
        // An unnamed picture, such as a box's icon, says nothing.
        if (child->role() == QAccessible::Graphic && child->text(QAccessible::Name).isEmpty())
            continue;
        if (KindOf(child->role()))
            controls.push_back(widget);
        else
            CollectControls(child, controls);
    }
}

// The controls in the window's order, those that Tab reaches among them in the focus order: so
// the page's order of focus is the window's.
std::vector<QWidget*> ControlsInFocusOrder(QWidget* window)
{
    std::vector<QWidget*> controls;
    CollectControls(QAccessible::queryAccessibleInterface(window), controls);
    const auto tabbed = [](const QWidget* widget) { return (widget->focusPolicy() & Qt::TabFocus) != 0; };
    std::vector<QWidget*> inFocusOrder;
    for (QWidget* widget = window->nextInFocusChain(); widget && widget != window;
         widget = widget->nextInFocusChain()) {
        if (std::ranges::find(controls, widget) != controls.end() && tabbed(widget))
            inFocusOrder.push_back(widget);
    }
    auto next = inFocusOrder.begin();
    for (QWidget*& control : controls) {
        if (tabbed(control) && next != inFocusOrder.end())
            control = *next++;
    }
    return controls;
}

TPageMirror::TPageMirror()
    : QObject(qApp)
{
    // The page's live regions, polite as Qt's announcements are: they wait for what the screen
    // reader is saying.
    const val regions = Document().call<val>("querySelectorAll", std::string("#announcements > [aria-live]"));
    for (std::size_t i = 0; i < FLiveRegions.size(); ++i)
        FLiveRegions.at(i) = regions[i];

    // Qt's one input for typing, in the page's body: it takes the browser's focus at each change of
    // Qt's, and is at once made to give it back; a screen reader has nothing to read in it.
    const val inputs = Document().call<val>("querySelectorAll", std::string("body > input"));
    for (int i = 0; i < inputs["length"].as<int>(); ++i) {
        inputs[i].call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
        inputs[i].set("tabIndex", -1);
    }

    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusMirrorOf(now); });
    // A move of the focus inside Qt's shadow tree is told only there; one from outside, there and
    // to the page.
    Document().call<void>("addEventListener", std::string("focusin"), val::module_property("euklidMirrorFocusIn"),
                          true);
    Document().call<val>("getElementById", std::string("qt-shadow-container"))["shadowRoot"].call<void>(
        "addEventListener", std::string("focusin"), val::module_property("euklidMirrorFocusIn"), true);
    Document().call<void>("addEventListener", std::string("beforeinput"),
                          val::module_property("euklidMirrorBeforeInput"), true);
}

// What comes while the page is still quiet after its load waits, in order, until the quiet ends.
void TPageMirror::Announce(const QString& text)
{
    const double wait = MsUntilAnnouncing();
    if (wait <= 0 && FWaiting.isEmpty()) {
        Tell(text);
        return;
    }
    FWaiting << text;
    if (FWaiting.size() == 1)
        QTimer::singleShot(static_cast<int>(std::ceil(wait)), this, [this] {
            for (const QString& waiting : std::exchange(FWaiting, {}))
                Tell(waiting);
        });
}

// Each text goes into the region that the last one left empty: a browser tells a screen reader
// nothing of a region given the text it already had, and the same outcome may come twice running.
// The text is the region's own, not a child's: Orca passes over a child's changes when many come
// at once, as they do while the window is built, and never over a live region's own.
void TPageMirror::Tell(const QString& text)
{
    FLiveRegions.at(1 - FNextRegion).set("textContent", std::string());
    FLiveRegions.at(FNextRegion).set("textContent", Utf8(text));
    FNextRegion = 1 - FNextRegion;
}

bool TPageMirror::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    if (event->type() == QEvent::ReadOnlyChange) {
        SyncState(widget);
        return false;
    }
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return false;
    if (widget->isWindow() && !(widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip)) {
        // Laid out and placed once its show is handled: a message box sizes itself as it shows.
        if (event->type() == QEvent::Show)
            QMetaObject::invokeMethod(
                this,
                [this, window = QPointer(widget)] {
                    if (window && window->isVisible())
                        MirrorWindow(window);
                },
                Qt::QueuedConnection);
        else
            ForgetWindow(widget);
    } else if (FMirrored.contains(widget)) {
        FMirrored[widget].Element.set("hidden", event->type() == QEvent::Hide);
    }
    return false;
}

void TPageMirror::MirrorWindow(QWidget* window)
{
    if (FMirrored.contains(window))
        return;
    val container = AccessibilityContainer(window);
    if (container.isNull())
        return;
    // Qt's own switch for its mirror, which would mirror the window a second time.
    val qtSwitch = container.call<val>("querySelector", std::string("button.hidden-visually-read-by-screen-reader"));
    if (!qtSwitch.isNull())
        qtSwitch.set("hidden", true);
    // Qt's title bar, drawn for the mouse: the caption, pictures without words and a close button
    // that no key reaches. The mirror names the window itself.
    val titleBar = container.call<val>("closest", std::string(".qt-window"))
                       .call<val>("querySelector", std::string(".title-bar"));
    if (!titleBar.isNull())
        titleBar.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
    const TElementKind* kind = KindOf(iface->role());
    val root = NewElement("div");
    // The window itself holds the focus when no control does.
    root.call<void>("setAttribute", std::string("tabindex"), std::string("-1"));
    root.call<void>("setAttribute", std::string("role"), std::string(kind ? kind->AriaRole : "group"));
    if (window->isModal())
        root.call<void>("setAttribute", std::string("aria-modal"), std::string("true"));
    SetAttribute(root, "aria-label", iface->text(QAccessible::Name));
    Place(root, QRect({}, window->size()));
    if (!kind) {
        // A window's caption heads what it holds, as the page's own heading.
        val heading = NewElement("h1");
        heading.set("textContent", Utf8(window->windowTitle()));
        root.call<void>("appendChild", heading);
    }
    container.call<void>("appendChild", root);
    FMirrored.insert(window, {.Widget = window, .Window = window, .Element = root});

    for (QWidget* control : ControlsInFocusOrder(window))
        Mirror(window, control, root);
    KeepModalityOf(window);
    FocusMirrorOf(QApplication::focusWidget());
}

void TPageMirror::ForgetWindow(QWidget* window)
{
    if (!FMirrored.contains(window))
        return;
    FMirrored[window].Element.call<void>("remove");
    for (auto it = FMirrored.begin(); it != FMirrored.end();) {
        if (it->Window == window || !it->Window)
            it = FMirrored.erase(it);
        else
            ++it;
    }
    FByIndex.removeIf([this](QHash<int, QPointer<QWidget>>::iterator entry) {
        return !entry.value() || !FMirrored.contains(entry.value());
    });
    KeepModalityOf(nullptr);
}

void TPageMirror::Mirror(QWidget* window, QWidget* widget, val& root)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    const TElementKind* kind = KindOf(iface->role());
    const bool multiLine = iface->role() == QAccessible::EditableText && iface->state().multiLine;
    val element = NewElement(multiLine ? "textarea" : kind->Tag);
    if (kind->AriaRole)
        element.call<void>("setAttribute", std::string("role"), std::string(kind->AriaRole));
    if (iface->role() == QAccessible::EditableText) {
        // The browser's own help with typing would see only the mirror's text.
        element.call<void>("setAttribute", std::string("autocomplete"), std::string("off"));
        element.set("spellcheck", false);
        SetAttribute(element, "aria-label", iface->text(QAccessible::Name));
    } else if (kind->AriaRole) {
        SetAttribute(element, "aria-label", iface->text(QAccessible::Name));
    } else {
        element.set("textContent", Utf8(iface->text(QAccessible::Name)));
    }
    SetAttribute(element, "aria-description", iface->text(QAccessible::Description));
    // Tab goes to Qt, which passes over a control that takes no focus from it.
    if ((widget->focusPolicy() & Qt::TabFocus) == 0 && std::string_view(kind->Tag) != "div")
        element.set("tabIndex", -1);
    Place(element, QRect(widget->mapTo(window, QPoint()), widget->size()));
    element.set("hidden", !widget->isVisibleTo(window));

    const int index = FNextIndex++;
    element.set("euklidMirror", index);
    FByIndex.insert(index, widget);
    root.call<void>("appendChild", element);
    FMirrored.insert(widget, {.Widget = widget, .Window = window, .Element = element});
    Track(widget);
    SyncText(widget);
    SyncState(widget);
}

void TPageMirror::Track(QWidget* widget)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { SyncText(edit); });
        connect(edit, &QLineEdit::cursorPositionChanged, this, [this, edit] { SyncSelection(edit); });
        connect(edit, &QLineEdit::selectionChanged, this, [this, edit] { SyncSelection(edit); });
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        connect(text, &QPlainTextEdit::textChanged, this, [this, text] { SyncText(text); });
    }
    connect(widget, &QObject::destroyed, this, [this, widget] { FMirrored.remove(widget); });
}

void TPageMirror::SyncText(QWidget* widget)
{
    val* element = ElementOf(widget);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!element || iface->role() != QAccessible::EditableText)
        return;
    const std::string text = Utf8(iface->text(QAccessible::Value));
    if ((*element)["value"].as<std::string>() != text)
        element->set("value", text);
    SyncSelection(widget);
}

// The caret and selection where Qt has them, so that a screen reader reads what the learner sees.
void TPageMirror::SyncSelection(QWidget* widget)
{
    auto* edit = qobject_cast<QLineEdit*>(widget);
    val* element = ElementOf(widget);
    if (!edit || !element)
        return;
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int end = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
    const bool backward = edit->hasSelectedText() && edit->cursorPosition() == start;
    element->call<void>("setSelectionRange", start, end, std::string(backward ? "backward" : "forward"));
}

void TPageMirror::SyncState(QWidget* widget)
{
    val* element = ElementOf(widget);
    if (!element || QAccessible::queryAccessibleInterface(widget)->role() != QAccessible::EditableText)
        return;
    element->set("readOnly", QAccessible::queryAccessibleInterface(widget)->state().readOnly);
    // The mirror holds the browser's focus: its keyboard is the one a touch screen raises.
    element->call<void>("setAttribute", std::string("inputmode"), InputModeOf(widget));
}

val* TPageMirror::ElementOf(QWidget* widget)
{
    auto it = FMirrored.find(widget);
    return it == FMirrored.end() ? nullptr : &it->Element;
}

void TPageMirror::FocusMirrorOf(QWidget* widget)
{
    val* element = ElementOf(widget);
    if (!element && widget && widget->isWindow())
        return;
    if (!element && widget)
        element = ElementOf(widget->window());
    if (!element)
        return;
    val options = val::object();
    // The page keeps where it was scrolled to, as Qt's canvas does.
    options.set("preventScroll", true);
    element->call<void>("focus", options);
}

// What the browser focuses goes to Qt, as a learner's click would; anything else that takes the
// browser's focus, as Qt's hidden input does on each change of focus, gives it back to the mirror.
void TPageMirror::FocusIn(const val& event)
{
    const val target = event.call<val>("composedPath")[0];
    if (event["currentTarget"].strictlyEquals(Document()) && !event["target"].strictlyEquals(target))
        return;
    const val index = target["euklidMirror"];
    QWidget* focused = QApplication::focusWidget();
    QWidget* widget = index.isUndefined() ? nullptr : FByIndex.value(index.as<int>());
    // As the keyboard reaches it, its text selected: the screen reader moves it for a learner at
    // the keyboard.
    if (widget && widget != focused && FMirrored.contains(widget) && !widget->isWindow())
        widget->setFocus(Qt::TabFocusReason);
    if (QApplication::focusWidget() != widget)
        FocusMirrorOf(QApplication::focusWidget());
}

// Text that the browser inserts without a key, as an on-screen keyboard or a screen reader's
// braille keyboard does, reaches the control as an input method's; the mirror's own text only
// ever follows the control's.
void TPageMirror::BeforeInput(const val& event)
{
    const val index = event.call<val>("composedPath")[0]["euklidMirror"];
    QWidget* widget = index.isUndefined() ? nullptr : FByIndex.value(index.as<int>());
    if (!widget)
        return;
    event.call<void>("preventDefault");
    const std::string type = event["inputType"].as<std::string>();
    const val data = event["data"];
    if (type.starts_with("insert") && data.isString()) {
        QInputMethodEvent input;
        input.setCommitString(QString::fromStdString(data.as<std::string>()));
        QCoreApplication::sendEvent(widget, &input);
    } else if (type == "deleteContentBackward" || type == "deleteContentForward") {
        const int key = type == "deleteContentBackward" ? Qt::Key_Backspace : Qt::Key_Delete;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

// While a modal window shows, the others are inert in the page, as they take no input.
void TPageMirror::KeepModalityOf(QWidget* shown)
{
    QWidget* modal = shown && shown->isModal() ? shown : nullptr;
    for (TMirrored& mirrored : FMirrored) {
        if (mirrored.Widget && mirrored.Widget->isWindow() && !modal && mirrored.Widget->isModal())
            modal = mirrored.Widget;
    }
    for (TMirrored& mirrored : FMirrored) {
        if (mirrored.Widget && mirrored.Widget->isWindow())
            mirrored.Element.set("inert", modal != nullptr && mirrored.Widget != modal);
    }
}

void OnFocusIn(val event)
{
    if (Mirror)
        Mirror->FocusIn(event);
}

void OnBeforeInput(val event)
{
    if (Mirror)
        Mirror->BeforeInput(event);
}

} // namespace

EMSCRIPTEN_BINDINGS(euklid_page_mirror)
{
    emscripten::function("euklidMirrorFocusIn", &OnFocusIn);
    emscripten::function("euklidMirrorBeforeInput", &OnBeforeInput);
}

void StartPageMirror()
{
    if (!Mirror)
        Mirror = new TPageMirror;
}

void AnnounceInPage(const QString& text)
{
    StartPageMirror();
    Mirror->Announce(text);
}
