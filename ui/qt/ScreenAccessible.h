#pragma once
// The drawn screens as assistive technology reads them: the main window's
// accessible interface has the screen's elements as children (buttons with a
// press action, static texts, the answer list with its rows, the alert that
// says a judgement), read live from the screen's element list. After each
// change of the screen, ScreenAccessibility tells the screen reader what
// changed with the events Qt offers.

#include "ui/ScreenElements.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <cstdint>
#include <functional>
#include <vector>

class MainWindow;
class ScreenServices;

// Installs the factory that gives the main window its interface, for as
// long as it lives.
class ScreenAccessibleFactory {
public:
    ScreenAccessibleFactory();
    ~ScreenAccessibleFactory();
    ScreenAccessibleFactory(const ScreenAccessibleFactory&) = delete;
    ScreenAccessibleFactory& operator=(const ScreenAccessibleFactory&) = delete;
};

class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(MainWindow* window, const ScreenServices& services);
    ~WindowAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The interface of the element with that index among the screen's elements.
    QAccessibleInterface* element(int index) const;
    // The elements changed in number or kind: the interfaces handed out so far
    // are gone, each told to goes first.
    void dropElements(const std::function<void(QAccessibleInterface*)>& goes);
    const ScreenElements& elements() const;
    const ScreenServices& services() const { return services_; }
    MainWindow* mainWindow() const;
    // The index of the element the keyboard focus is on, -1 for none.
    int focusedElement() const;

private:
    // The elements that are the window's children: all but list items.
    std::vector<int> topLevel() const;

    const ScreenServices& services_;
    mutable std::vector<QAccessible::Id> ids_;
};

// Sends the events of what changed on the screen since the last call.
class ScreenAccessibility {
public:
    using Sink = void (*)(QAccessibleEvent* event);

    void update(MainWindow& window, const ScreenServices& services);
    // Where the events go; by default to Qt, which passes them on only while
    // assistive technology listens.
    void setSink(Sink sink) { sink_ = sink; }

private:
    void send(QAccessibleInterface* iface, QAccessible::Event type) const;

    Sink sink_ = nullptr;
    std::uint64_t revision_ = ~0ULL;
    std::uint64_t screen_ = ~0ULL;
    std::uint64_t announcements_ = 0;
    std::vector<ScreenElement> seen_;
    int focus_ = -1;
};
