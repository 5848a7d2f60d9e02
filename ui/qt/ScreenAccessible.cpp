/*
 * Presents the window's drawn elements to Qt's accessibility layer and announces their changes.
 * The factory gives a MainWindow that has services a WindowAccessible, which creates an
 * ElementAccessible when an element is first asked for and keeps its Qt id in ids_. Both read the
 * element list anew at each query, so an element's interface is little more than an index.
 * ScreenAccessibility::update() compares the list with its copy from the last announcement: if the
 * kinds differ it drops the interfaces before asking for new ones, else it reports changed texts
 * on the existing ones.
 */
#include "ui/qt/ScreenAccessible.h"

#include "ui/ScreenServices.h"
#include "ui/qt/MainWindow.h"

#include <QString>
#include <QWindow>

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QAccessible::Role roleOf(ElementRole role)
{
    switch (role) {
        case ElementRole::Button:
            return QAccessible::Button;
        case ElementRole::StaticText:
            return QAccessible::StaticText;
        case ElementRole::List:
            return QAccessible::List;
        case ElementRole::ListItem:
            return QAccessible::ListItem;
        case ElementRole::Alert:
            return QAccessible::AlertMessage;
    }
    return QAccessible::NoRole;
}

// One element of the screen, read live; it stands for the element with its
// index for as long as the screen keeps the same elements.
class ElementAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ElementAccessible(WindowAccessible* window, int index) : window_(window), index_(index) {}

    bool isValid() const override
    {
        // The list can shrink while a client still holds this interface, so the index is tested at
        // each call; element() makes no test of its own.
        return index_ < static_cast<int>(window_->elements().all().size()) && window_->mainWindow();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_->window(); }

    QAccessibleInterface* parent() const override
    {
        // A row names its list by index in the same element list: list 2 makes element 2 the
        // parent, a negative value the window.
        const int list = element().list;
        return list >= 0 ? window_->element(list) : window_;
    }
    int childCount() const override { return static_cast<int>(items().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<int> own = items();
        if (index < 0 || index >= static_cast<int>(own.size())) return nullptr;
        return window_->element(own[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Pointers can be compared because element() returns the same interface for an index until
        // dropElements() is called.
        const std::vector<int> own = items();
        for (std::size_t i = 0; i < own.size(); ++i)
            if (window_->element(own[i]) == child) return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        const int focus = window_->focusedElement();
        return focus >= 0 && window_->elements().all()[static_cast<std::size_t>(focus)].list == index_
                   ? window_->element(focus)
                   : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) return {};
        if (t == QAccessible::Name) return fromUtf8(element().name);
        if (t == QAccessible::Description) return fromUtf8(element().description);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid()) return {};
        const ScreenElement& e = element();
        const QPoint topLeft = window_->mainWindow()->mapToGlobal(QPoint(e.x1, e.y1));
        // x2 and y2 still belong to the element, hence the + 1: x1 = 10 and x2 = 19 give a width
        // of 10.
        return {topLeft, QSize(e.x2 - e.x1 + 1, e.y2 - e.y1 + 1)};
    }
    QAccessible::Role role() const override { return isValid() ? roleOf(element().role) : QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const ScreenElement& e = element();
        const bool focused = window_->focusedElement() == index_;
        // A row is focusable whatever isFocusStop() says, and the focused row is also the selected
        // one: selection has no state of its own.
        if (e.isFocusStop() || e.role == ElementRole::ListItem) s.focusable = true;
        s.focused = focused;
        if (e.role == ElementRole::ListItem) {
            s.selectable = true;
            s.selected = focused;
        }
        if (e.role == ElementRole::StaticText || e.role == ElementRole::Alert) s.readOnly = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The result travels as void*, so it must first be cast to the action base, which need not
        // lie at the same address as this. Other roles get null and so offer no action.
        if (type == QAccessible::ActionInterface && pressable())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return pressable() ? QStringList{pressAction()} : QStringList{}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && pressable()) window_->mainWindow()->pressElement(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const ScreenElement& element() const { return window_->elements().all()[static_cast<std::size_t>(index_)]; }
    bool pressable() const
    {
        return isValid() && (element().role == ElementRole::Button || element().role == ElementRole::ListItem);
    }
    // Scans the whole list, so rows need not directly follow their list. With a list at index 2
    // and rows at 3, 4 and 5 this gives {3, 4, 5}, and child(1) is element 4. Other roles have no
    // children.
    std::vector<int> items() const
    {
        std::vector<int> own;
        if (!isValid() || element().role != ElementRole::List) return own;
        const auto& all = window_->elements().all();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].list == index_) own.push_back(static_cast<int>(i));
        return own;
    }

    WindowAccessible* window_;
    int index_;
};

// Qt offers all kinds of objects to a factory; null leaves them to others. A window without
// services is turned down too, as WindowAccessible holds a reference to them.
QAccessibleInterface* makeWindowAccessible(const QString&, QObject* object)
{
    auto* window = dynamic_cast<MainWindow*>(object);
    if (!window || !window->services()) return nullptr;
    return new WindowAccessible(window, *window->services());
}

// Compares structure, not texts: three rows becoming four give false, a renamed button true. True
// also means equal sizes, which lets update() index both lists with one counter.
bool sameKinds(const std::vector<ScreenElement>& a, const std::vector<ScreenElement>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].role != b[i].role || a[i].list != b[i].list) return false;
    return true;
}

}  // namespace

ScreenAccessibleFactory::ScreenAccessibleFactory()
{
    QAccessible::installFactory(makeWindowAccessible);
}

ScreenAccessibleFactory::~ScreenAccessibleFactory()
{
    QAccessible::removeFactory(makeWindowAccessible);
}

WindowAccessible::WindowAccessible(MainWindow* window, const ScreenServices& services)
    : QAccessibleWidget(window, QAccessible::Window), services_(services)
{
}

WindowAccessible::~WindowAccessible()
{
    // The window is going: its elements go with it, unannounced.
    for (QAccessible::Id id : ids_)
        if (id != 0) QAccessible::deleteAccessibleInterface(id);
}

const ScreenElements& WindowAccessible::elements() const
{
    return services_.elements();
}

MainWindow* WindowAccessible::mainWindow() const
{
    return static_cast<MainWindow*>(widget());
}

int WindowAccessible::focusedElement() const
{
    return services_.keyboardFocusShown() ? elements().focusTarget() : -1;
}

std::vector<int> WindowAccessible::topLevel() const
{
    // For a button, a list, two rows and a text this gives {0, 1, 4}: child(2) of the window is
    // element 4, so child positions are not element indices.
    std::vector<int> indices;
    const auto& all = elements().all();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].role != ElementRole::ListItem) indices.push_back(static_cast<int>(i));
    return indices;
}

int WindowAccessible::childCount() const
{
    return static_cast<int>(topLevel().size());
}

QAccessibleInterface* WindowAccessible::child(int index) const
{
    const std::vector<int> indices = topLevel();
    if (index < 0 || index >= static_cast<int>(indices.size())) return nullptr;
    return element(indices[static_cast<std::size_t>(index)]);
}

int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const std::vector<int> indices = topLevel();
    for (std::size_t i = 0; i < indices.size(); ++i)
        if (element(indices[i]) == child) return static_cast<int>(i);
    return -1;
}

QAccessibleInterface* WindowAccessible::focusChild() const
{
    const int focus = focusedElement();
    return focus >= 0 ? element(focus) : nullptr;
}

QAccessibleInterface* WindowAccessible::childAt(int x, int y) const
{
    // Rows are not searched here; the list's own childAt() finds them. Where rectangles overlap,
    // the lower index wins.
    for (int i = 0; i < childCount(); ++i)
        if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
    return nullptr;
}

QAccessibleInterface* WindowAccessible::element(int index) const
{
    if (index < 0 || index >= static_cast<int>(elements().all().size())) return nullptr;
    // An id of 0 marks an element not asked for yet. Asking for element 3 first grows an empty
    // ids_ to four entries, of which 0 to 2 stay 0.
    if (ids_.size() <= static_cast<std::size_t>(index)) ids_.resize(static_cast<std::size_t>(index) + 1, 0);
    QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
    if (id == 0) {
        // The interface belongs to Qt's cache from here on.
        auto* created = new ElementAccessible(const_cast<WindowAccessible*>(this), index);
        id = QAccessible::registerAccessibleInterface(created);
    }
    return QAccessible::accessibleInterface(id);
}

void WindowAccessible::dropElements(const std::function<void(QAccessibleInterface*)>& goes)
{
    for (QAccessible::Id id : ids_) {
        if (id == 0) continue;
        // The interface must still exist when goes receives it, so the deletion comes second.
        if (QAccessibleInterface* gone = QAccessible::accessibleInterface(id)) goes(gone);
        QAccessible::deleteAccessibleInterface(id);
    }
    // Without this, element() would look up deleted ids instead of creating new interfaces.
    ids_.clear();
}

void ScreenAccessibility::send(QAccessibleInterface* iface, QAccessible::Event type) const
{
    if (!iface) return;
    // Lives on the stack: a sink must not keep the pointer after it returns.
    QAccessibleEvent event(iface, type);
    if (sink_) {
        sink_(&event);
    } else {
        QAccessible::updateAccessibility(&event);
    }
}

void ScreenAccessibility::update(MainWindow& window, const ScreenServices& services)
{
    const ScreenElements& elements = services.elements();
    const int focus = services.keyboardFocusShown() ? elements.focusTarget() : -1;
    // Focus is compared as well, so showing or hiding the keyboard focus gets through even with an
    // unchanged revision.
    if (elements.revision() == revision_ && focus == focus_) return;
    revision_ = elements.revision();
    // Leaves seen_, screen_ and focus_ alone, so a later run compares with what was last
    // announced. A sink gets events even while no assistive technology is active.
    if (!sink_ && !QAccessible::isActive()) return;
    auto* root = dynamic_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(&window));
    if (!root) return;

    const auto& now = elements.all();
    if (elements.screenCount() != screen_ || !sameKinds(now, seen_)) {
        // A new screen, or a list with more or fewer rows: the screen reader
        // reads the children anew.
        root->dropElements([this](QAccessibleInterface* gone) { send(gone, QAccessible::ObjectDestroyed); });
        send(root, QAccessible::ObjectReorder);
        for (std::size_t i = 0; i < now.size(); ++i)
            send(root->element(static_cast<int>(i)), QAccessible::ObjectCreated);
    } else {
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i].name != seen_[i].name) send(root->element(static_cast<int>(i)), QAccessible::NameChanged);
            if (now[i].description != seen_[i].description)
                send(root->element(static_cast<int>(i)), QAccessible::DescriptionChanged);
        }
    }
    // An alert is shown again for every judgement, so it is said even when
    // the same word comes twice.
    if (elements.announcements() != announcements_ && elements.lastAlert() >= 0) {
        QAccessibleInterface* alert = root->element(elements.lastAlert());
        send(alert, QAccessible::ObjectHide);
        send(alert, QAccessible::ObjectShow);
        send(alert, QAccessible::NameChanged);
    }
    // The same index on a new screen is another element, so a focus staying at 2 is announced
    // again there. Losing the focus sends nothing.
    if (focus >= 0 && (focus != focus_ || elements.screenCount() != screen_))
        send(root->element(focus), QAccessible::Focus);

    // Stored last, because the tests above need the values of the previous run.
    announcements_ = elements.announcements();
    screen_ = elements.screenCount();
    seen_ = now;
    focus_ = focus;
}
