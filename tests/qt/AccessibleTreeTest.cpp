// The drawn screens as assistive technology reads them through Qt: the main
// window's children are the screen's buttons, texts and the answer list;
// a button's press action clicks it; the tree and its events follow the
// screen as it changes.

#include "app/MainLoop.h"
#include "app/StartUp.h"
#include "core/App.h"
#include "quiz/QuizDisplay.h"
#include "quiz/QuizRules.h"
#include "quiz/QuizScreen.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/QtServices.h"

#include "QtTestSupport.h"
#include "TestApp.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SeenEvent {
    QAccessible::Event type;
    QString name;
    QAccessible::Role role;
};

// What the screen reader was told.
std::vector<SeenEvent>* seenEvents = nullptr;

void noteEvent(QAccessibleEvent* event)
{
    if (!seenEvents) return;
    QAccessibleInterface* iface = event->accessibleInterface();
    seenEvents->push_back({event->type(), iface ? iface->text(QAccessible::Name) : QString(),
                           iface ? iface->role() : QAccessible::NoRole});
}

class AccessibleTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepareApp(app);
        services.setWindowTitle("Lernquirl");
        services.openWindow(0, 0, 640, 441);
        window = findTopLevel<MainWindow>();
        ASSERT_NE(window, nullptr);
        seenEvents = &events;
        services.tellAccessibilityTo(noteEvent);
    }
    void TearDown() override
    {
        seenEvents = nullptr;
        services.closeWindow();
    }

    QAccessibleInterface* root() { return QAccessible::queryAccessibleInterface(window); }

    // The children of an interface by role, as "role:name".
    std::vector<std::string> childrenOf(QAccessibleInterface* parent, QAccessible::Role role)
    {
        std::vector<std::string> names;
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface* c = parent->child(i);
            if (c && c->role() == role) names.push_back(c->text(QAccessible::Name).toStdString());
        }
        return names;
    }
    QAccessibleInterface* childNamed(QAccessibleInterface* parent, const std::string& name)
    {
        for (int i = 0; i < parent->childCount(); ++i)
            if (QAccessibleInterface* c = parent->child(i); c && c->text(QAccessible::Name).toStdString() == name)
                return c;
        return nullptr;
    }
    bool told(QAccessible::Event type, const std::string& name)
    {
        for (const SeenEvent& e : events)
            if (e.type == type && e.name.toStdString() == name) return true;
        return false;
    }

    QtServices services;
    App app{services};
    MainWindow* window = nullptr;
    std::vector<SeenEvent> events;
};

}  // namespace

TEST_F(AccessibleTree, TheStartScreenListsItsButtonsByNameAndAPressClicksOne)
{
    drawStartScreen(app);
    // The screen reader looks while the program waits, as it does.
    later(20, [this] {
        QAccessibleInterface* tree = root();
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->role(), QAccessible::Window);
        EXPECT_EQ(tree->text(QAccessible::Name), QStringLiteral("Lernquirl"));
        const std::vector<std::string> buttons = childrenOf(tree, QAccessible::Button);
        EXPECT_EQ(buttons,
                  (std::vector<std::string>{"Datei lernen", "Datei abfragen", "Datei editieren", "Ende"}));
        EXPECT_TRUE(told(QAccessible::ObjectCreated, "Datei lernen"));

        QAccessibleInterface* learn = childNamed(tree, "Datei lernen");
        ASSERT_NE(learn, nullptr);
        EXPECT_EQ(learn->parent(), tree);
        EXPECT_EQ(learn->rect(), QRect(window->mapToGlobal(QPoint(20, 255)), QSize(181, 26)));
        EXPECT_TRUE(learn->state().focusable);
        QAccessibleActionInterface* action = learn->actionInterface();
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        action->doAction(QAccessibleActionInterface::pressAction());
    });
    // Pressed by the screen reader: the screen takes a click on the button's middle.
    const Event click = services.waitEvent();
    EXPECT_EQ(click.kind, EventKind::Mouse);
    EXPECT_EQ(click.pressed, 1);
    EXPECT_EQ(services.mouseX(), 110);
    EXPECT_EQ(services.mouseY(), 267);
    EXPECT_EQ(services.mouseButtons() & 1, 1);
}

TEST_F(AccessibleTree, TheQuizTableIsAListOfItsRowsAndTheJudgementIsSaid)
{
    app.store.currentFileName = "basis.LQO";
    fillStore(app.store, "Deutsch", "Englisch", {{"Hund", "dog"}, {"Katze", "cat"}, {"Maus", "mouse"}});
    app.activeMode = 1;
    app.quiz.directionOption = 2;
    app.quiz.questionPos = 1;  // "Hund"
    app.quiz.shownView = 1;

    // The quiz runs its own loop: the screen reader looks in while it waits,
    // answers through the list's rows and leaves by "Zurück".
    QAccessibleInterface* tree = nullptr;
    auto press = [&](const std::string& name, QAccessibleInterface* parent) {
        QAccessibleInterface* target = childNamed(parent, name);
        ASSERT_NE(target, nullptr) << name;
        ASSERT_NE(target->actionInterface(), nullptr) << name;
        target->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    later(50, [&] {
        tree = root();
        ASSERT_NE(tree, nullptr);
        QAccessibleInterface* list = childNamed(tree, "Antworten");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->role(), QAccessible::List);
        EXPECT_EQ(childrenOf(list, QAccessible::ListItem), (std::vector<std::string>{"cat", "dog", "mouse"}));
        QAccessibleInterface* question = childNamed(tree, "Hund");
        ASSERT_NE(question, nullptr) << "the question reads as a text";
        EXPECT_EQ(question->role(), QAccessible::StaticText);
        EXPECT_NE(childNamed(tree, "Anzahl Fragen: 3"), nullptr) << "the counters read with their labels";
        EXPECT_EQ(childNamed(tree, "Anzahl Fragen: 3")->role(), QAccessible::StaticText);
        events.clear();
        press("cat", list);  // wrong
    });
    later(1500, [&] {
        EXPECT_TRUE(told(QAccessible::ObjectShow, "falsch"));
        QAccessibleInterface* judgement = childNamed(tree, "falsch");
        ASSERT_NE(judgement, nullptr);
        EXPECT_EQ(judgement->role(), QAccessible::AlertMessage);
        events.clear();
        press("dog", childNamed(tree, "Antworten"));  // right: the next question comes
    });
    later(3000, [&] {
        EXPECT_TRUE(told(QAccessible::ObjectShow, "richtig"));
        EXPECT_NE(childNamed(tree, "richtig"), nullptr);
        EXPECT_NE(app.quiz.questionPos, 0);
        press("Zurück", tree);
    });
    // Only when the quiz does not leave: the test ends with a failure, not a hang.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [this] {
        ADD_FAILURE() << "the quiz did not leave by its press action";
        sendKey(window, Qt::Key_Escape);
    });
    guard.start(6000);
    runQuizMode(app);
    guard.stop();
    EXPECT_EQ(app.activeMode, 0);
    EXPECT_EQ(app.quiz.missTotal, 2);
    EXPECT_EQ(app.quiz.doneCount, 1);
}
