// The Tasks screen: the full form files a task under the group its due date earns, rows
// move only within their group, ticked tasks gather under "Done today", and a failed
// write keeps what was typed.

#include "day_fixture.h"
#include "model/time.h"

#include <QAccessible>
#include <algorithm>
#include <string>
#include <vector>

using namespace qm;
using qm::testing::DayFixture;

namespace {

// The tests act through the visible controls and compare two things: what the screen shows and
// what the store holds. Rows and controls are looked up by name at each use, because a change in
// the store can move or rebuild them.
class TasksScreen : public DayFixture {
protected:
    // Passing through "/" makes the step to "/tasks" a real change of screen even when the test is
    // there already.
    void openTasks() {
        go(QStringLiteral("/"));
        go(QStringLiteral("/tasks"));
        ASSERT_TRUE(waitFor("tasksFormCard"));
    }

    // Writes to the store without using the form. The notification lets a screen that is already
    // open pick up the new task.
    Task addTask(const std::string& title, const std::string& urgency,
                 std::optional<std::string> due = std::nullopt) {
        Task task = store().createTask({std::nullopt, title, urgency, due});
        store().notifyListeners();
        return task;
    }

    // The rows of a group, top to bottom.
    QList<QQuickItem*> rows(const char* group) {
        // groupOf and rowOf also ask for groups that are not on screen, so a missing group has to
        // come out as an empty list.
        const auto found = qm::testing::visibleNamed(item(group), QStringLiteral("taskRow"));
        return {found.begin(), found.end()};
    }

    static QString titleOf(QQuickItem* row) {
        QQuickItem* text = qm::testing::findItem(row, QStringLiteral("taskTitle"));
        return text ? text->property("text").toString() : QString();
    }

    QStringList titles(const char* group) {
        QStringList out;
        for (QQuickItem* row : rows(group)) {
            out.append(titleOf(row));
        }
        return out;
    }

    // The group whose rows show the title; "" when none does.
    std::string groupOf(const QString& title) {
        // The first group with the title wins, so a title must be unique within a test for the
        // answer to mean anything.
        for (const char* group :
             {"tasksGroupToday", "tasksGroupSoon", "tasksGroupLater", "tasksDoneToday"}) {
            if (titles(group).contains(title)) {
                return group;
            }
        }
        return {};
    }

    QQuickItem* rowOf(const QString& title) {
        for (const char* group :
             {"tasksGroupToday", "tasksGroupSoon", "tasksGroupLater", "tasksDoneToday"}) {
            for (QQuickItem* row : rows(group)) {
                if (titleOf(row) == title) {
                    return row;
                }
            }
        }
        // Records a failure but lets the test run on, so the caller still gets null and has to
        // cope with it.
        ADD_FAILURE() << "no row for " << title.toStdString();
        return nullptr;
    }

    // The named control of a task's row, or null when the row does not show it.
    QQuickItem* control(const QString& title, const char* name) {
        // Null can mean two things, but a missing row has already been recorded as a failure by
        // rowOf. EXPECT_FALSE(control(...)) therefore cannot pass merely because the whole row is
        // gone.
        QQuickItem* row = rowOf(title);
        return row ? qm::testing::findItem(row, QString::fromLatin1(name)) : nullptr;
    }

    // Scrolls the control into view, as a person would, and clicks it.
    void press(QQuickItem* target) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(target);
        QQuickItem* flick = target;
        // Climbs to the nearest flickable ancestor. With none, flick ends as null and the target
        // is clicked where it stands.
        while (flick && !flick->inherits("QQuickFlickable")) {
            flick = flick->parentItem();
        }
        if (flick) {
            // Measured against the content item, the position does not depend on how far the view
            // is scrolled now.
            const QPointF at =
                target->mapToItem(flick->property("contentItem").value<QQuickItem*>(), QPointF());
            // The furthest the view can scroll. The max keeps it at 0 when the content is shorter
            // than the view, since std::clamp needs its lower bound not to exceed its upper one.
            const qreal most =
                std::max(0.0, flick->property("contentHeight").toReal() - flick->height());
            // Leaves 24 pixels above the target where it can. With content 900 high in a view of
            // 600, most is 300: a target at 200 scrolls to 176, one at 500 stops at 300, and one
            // at 10 stays at 0.
            flick->setProperty("contentY", std::clamp(at.y() - 24, 0.0, most));
            QTest::qWait(30);
        }
        ui->click(target);
        QTest::qWait(30);
    }

    // The option of a choice group that a screen reader names `label`.
    QQuickItem* option(const char* group, const QString& label) {
        // Gathers everything below the group and keeps the first radio button whose accessible
        // name equals the label exactly. Items without an accessible interface are skipped. As in
        // rowOf, a miss is recorded and returned as null.
        QList<QQuickItem*> found;
        QQuickItem* root = item(group);
        for (QQuickItem* child : root ? root->childItems() : QList<QQuickItem*>{}) {
            collectAll(child, found);
        }
        for (QQuickItem* candidate : found) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(candidate);
            if (face && face->role() == QAccessible::RadioButton &&
                face->text(QAccessible::Name) == label) {
                return candidate;
            }
        }
        ADD_FAILURE() << "no option " << label.toStdString();
        return nullptr;
    }

    // Adds the parent before its children, hidden items included. It follows childItems, the
    // visual tree, because items made by a Repeater are not QObject children of the item they
    // appear in.
    static void collectAll(QQuickItem* root, QList<QQuickItem*>& found) {
        found.append(root);
        for (QQuickItem* child : root->childItems()) {
            collectAll(child, found);
        }
    }

    // The pointer leads into the store's current list, so it is good only until that list changes.
    // Look the task up again after each action.
    const Task* stored(const std::string& title) {
        for (const Task& task : *store().state().tasks) {
            if (task.title == title) {
                return &task;
            }
        }
        return nullptr;
    }
};

TEST_F(TasksScreen, TheFullFormFilesEachTaskUnderTheGroupItsDueDateEarns) {
    // The cases share one form and run in order, so a row depends on those before it: "Return the
    // drill" picks no urgency and is stored as "later" because "Sort the attic" chose Later.
    struct Case {
        const char* title;
        const char* pick; // the urgency to choose; null keeps the one chosen before
        bool block;
        const char* due;
        const char* storedUrgency;
        const char* group;
    };
    // The fixture's day is 2026-12-14, as the "due today" check at the end shows. A due date of
    // 2026-12-17 is three days off and lifts a "later" task into Soon, while 2026-12-14 lifts a
    // "soon" task into Today. The stored urgency stays as chosen in both.
    const Case cases[] = {
        {"Renew passport", nullptr, false, "", "today", "tasksGroupToday"},
        {"Sort the attic", "Later", false, "", "later", "tasksGroupLater"},
        {"Return the drill", nullptr, false, "2026-12-17", "later", "tasksGroupSoon"},
        {"File the tax return", "Soon", true, "2026-12-14", "soon", "tasksGroupToday"},
        {"Book the dentist", nullptr, false, "", "soon", "tasksGroupSoon"},
    };
    openTasks();
    QQuickItem* title = waitFor("taskTitleField");
    QQuickItem* due = waitFor("taskFormDue");
    ASSERT_TRUE(title && due);
    EXPECT_EQ(title->property("placeholderText").toString(), "e.g. Renew passport");
    EXPECT_TRUE(option("taskFormUrgency", "Today")->property("isChosen").toBool())
        << "the screen's form starts at Today";

    // Follows the choice from case to case, so that the check after each add knows which option
    // must still be selected.
    QString chosen = QStringLiteral("Today");
    for (const Case& c : cases) {
        if (c.pick) {
            chosen = QString::fromLatin1(c.pick);
            ui->click(option("taskFormUrgency", chosen));
        }
        if (c.block) {
            ui->click(option("taskFormSize", QStringLiteral("Needs a block")));
        }
        // An empty due date types nothing and relies on the field having been cleared by the add
        // before it.
        ui->click(due);
        typeText(QString::fromLatin1(c.due));
        ui->click(title);
        typeText(QString::fromLatin1(c.title));
        clickOn("taskAdd");

        const Task* task = stored(c.title);
        ASSERT_TRUE(task) << c.title;
        EXPECT_EQ(task->urgency, c.storedUrgency) << c.title;
        EXPECT_EQ(task->size, c.block ? "block" : "quick") << c.title;
        // A task without a due date compares as "", which is how the table writes it.
        EXPECT_EQ(task->dueDate.value_or(""), c.due) << c.title;
        EXPECT_EQ(groupOf(QString::fromLatin1(c.title)), c.group) << c.title;
        EXPECT_EQ(title->property("text").toString(), "") << c.title;
        EXPECT_EQ(due->property("text").toString(), "") << c.title;
        EXPECT_TRUE(option("taskFormSize", QStringLiteral("Quick"))->property("isChosen").toBool())
            << "the size goes back to Quick after " << c.title;
        EXPECT_TRUE(option("taskFormUrgency", chosen)->property("isChosen").toBool())
            << "the urgency stays as chosen after " << c.title;
    }
    // A due date that is no date holds the task back, with the title kept.
    const auto count = store().state().tasks->size();
    // February has no 30th, yet the text has the right shape, so a check of the digits and dashes
    // alone would let it through.
    ui->click(due);
    typeText(QStringLiteral("2026-02-30"));
    ui->click(title);
    typeText(QStringLiteral("Phone the vet"));
    EXPECT_FALSE(item("taskAdd")->isEnabled());
    // Return is a second way to submit, so the disabled button alone does not prove that the task
    // is held back.
    key(Qt::Key_Return);
    EXPECT_EQ(store().state().tasks->size(), count);
    EXPECT_EQ(title->property("text").toString(), "Phone the vet");

    QQuickItem* taxRow = rowOf(QStringLiteral("File the tax return"));
    ASSERT_TRUE(taxRow);
    EXPECT_EQ(taxRow->property("meta").toString(), "due today · Needs a block");
}

TEST_F(TasksScreen, GroupsFollowTheEffectiveUrgency) {
    struct Case {
        const char* title;
        const char* urgency;
        // No value means no due date, which is not the same as 0, a task due today.
        std::optional<int> dueInDays;
        const char* group;
    };
    // The sooner of the task's own urgency and the one its due date calls for decides the group.
    // Due today or earlier counts as Today and three days ahead as Soon, while four days ahead
    // lifts nothing. A distant date does not push a task back: "today" with 30 days to go stays in
    // Today.
    const Case cases[] = {
        {"Later due today", "later", 0, "tasksGroupToday"},
        {"Later and overdue", "later", -2, "tasksGroupToday"},
        {"Soon due today", "soon", 0, "tasksGroupToday"},
        {"Later due in three days", "later", 3, "tasksGroupSoon"},
        {"Later due in four days", "later", 4, "tasksGroupLater"},
        {"Today due next month", "today", 30, "tasksGroupToday"},
        {"Soon without a date", "soon", std::nullopt, "tasksGroupSoon"},
        {"Later without a date", "later", std::nullopt, "tasksGroupLater"},
    };
    for (const Case& c : cases) {
        std::optional<std::string> due;
        // Tests whether a number is present, not its value, so 0 still gets a date. For -2 the key
        // is that of the day two days before now.
        if (c.dueInDays) {
            due = toDateKey(now() + *c.dueInDays * msPerDay);
        }
        addTask(c.title, c.urgency, due);
    }
    openTasks();
    for (const Case& c : cases) {
        EXPECT_EQ(groupOf(QString::fromLatin1(c.title)), c.group) << c.title;
    }
    // Within a group, dated tasks come first, earliest first.
    EXPECT_EQ(titles("tasksGroupToday"), QStringList({"Later and overdue", "Later due today",
                                                      "Soon due today", "Today due next month"}));
    EXPECT_FALSE(item("tasksEmpty"));
    EXPECT_FALSE(item("tasksDoneToday"));

    // Each section carries its hint and a list a screen reader names like the group.
    struct Section {
        const char* group;
        const char* title;
        const char* hint;
    };
    const Section sections[] = {
        {"tasksGroupToday", "Today", "First in your next session. Quick ones share one block."},
        {"tasksGroupSoon", "Soon", "Quick ones fill spare time in a quick-tasks block."},
        {"tasksGroupLater", "Later", "Out of sight until you need them."},
    };
    for (const Section& section : sections) {
        QQuickItem* group = item(section.group);
        ASSERT_TRUE(group) << section.group;
        EXPECT_EQ(group->property("title").toString(), section.title);
        EXPECT_EQ(group->property("hint").toString(), section.hint);
        QQuickItem* list = qm::testing::findItem(group, QStringLiteral("taskList"));
        ASSERT_TRUE(list) << section.group;
        // The role and name are read through the accessibility interface, which is what a screen
        // reader is given, rather than from QML properties.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
        ASSERT_TRUE(face) << section.group;
        EXPECT_EQ(face->role(), QAccessible::List) << section.group;
        EXPECT_EQ(face->text(QAccessible::Name), section.title);
    }
}

TEST_F(TasksScreen, RowsMoveOnlyAmongTheirOwnGroup) {
    addTask("One", "today");
    addTask("Two", "today");
    addTask("Three", "today");
    // Someday was added right after Three. If moves went by place in the whole list, Three would
    // be offered a way down past it.
    addTask("Someday", "soon");
    openTasks();
    ASSERT_EQ(titles("tasksGroupToday"), QStringList({"One", "Two", "Three"}));

    EXPECT_FALSE(control("One", "taskMoveUp")) << "nothing above the first";
    EXPECT_FALSE(control("Three", "taskMoveDown")) << "the next group's task is no neighbour";
    EXPECT_FALSE(control("Someday", "taskMoveUp"));
    EXPECT_FALSE(control("Someday", "taskMoveDown"));
    // Rows keep room for a missing move button, so their controls line up.
    const qreal selectX = control("One", "taskUrgency")->mapToScene(QPointF()).x();
    // With One, these rows cover each combination of buttons: One lacks up, Three lacks down,
    // Someday lacks both and Two has both.
    for (const char* title : {"Two", "Three", "Someday"}) {
        EXPECT_EQ(control(QString::fromLatin1(title), "taskUrgency")->mapToScene(QPointF()).x(),
                  selectX)
            << title;
    }

    // Each press swaps two neighbours: One, Two, Three becomes Two, One, Three, and moving Three
    // up then gives Two, Three, One. The control is looked up afresh each time, as the rows have
    // moved.
    press(control("One", "taskMoveDown"));
    EXPECT_EQ(titles("tasksGroupToday"), QStringList({"Two", "One", "Three"}));
    press(control("Three", "taskMoveUp"));
    EXPECT_EQ(titles("tasksGroupToday"), QStringList({"Two", "Three", "One"}));
    EXPECT_EQ(titles("tasksGroupSoon"), QStringList({"Someday"}));

    // The order is stored, not only shown.
    open();
    openTasks();
    EXPECT_EQ(titles("tasksGroupToday"), QStringList({"Two", "Three", "One"}));
}

TEST_F(TasksScreen, TickingOffMovesATaskUnderDoneTodayAndBack) {
    addTask("Water the plants", "today");
    addTask("Call the bank", "today");
    addTask("Clear the garage", "later");
    openTasks();

    press(control("Call the bank", "taskDone"));
    ASSERT_TRUE(stored("Call the bank")->done);
    EXPECT_EQ(titles("tasksGroupToday"), QStringList({"Water the plants"}));
    EXPECT_EQ(titles("tasksDoneToday"), QStringList({"Call the bank"}));
    ASSERT_TRUE(waitFor("tasksDoneToday"));
    EXPECT_EQ(item("tasksDoneToday")->property("title").toString(), "Done today (1)");
    // The row itself must still be found under Done today; only these controls are gone from it.
    for (const char* name : {"taskMoveUp", "taskMoveDown", "taskUrgency", "taskEdit"}) {
        EXPECT_FALSE(control("Call the bank", name)) << name;
    }
    EXPECT_FALSE(control("Water the plants", "taskMoveDown"))
        << "the done task is no longer its neighbour";

    // The last task of a group leaves its section with it.
    press(control("Clear the garage", "taskDone"));
    EXPECT_FALSE(item("tasksGroupLater"));
    EXPECT_EQ(item("tasksDoneToday")->property("title").toString(), "Done today (2)");

    // The same control unticks the task. Its urgency is still "today", so it goes back to that
    // group and leaves the other done task behind.
    press(control("Call the bank", "taskDone"));
    EXPECT_FALSE(stored("Call the bank")->done);
    EXPECT_EQ(groupOf(QStringLiteral("Call the bank")), "tasksGroupToday");
    EXPECT_EQ(titles("tasksDoneToday"), QStringList({"Clear the garage"}));
}

TEST_F(TasksScreen, SayingHowSoonOrGivingADueDateRefilesTheRow) {
    addTask("Renew passport", "today");
    addTask("Clear the garage", "later");
    openTasks();

    // The row's own select: one step down from Today is Soon.
    QQuickItem* select = control(QStringLiteral("Renew passport"), "taskUrgency");
    ASSERT_TRUE(select);
    // Key presses go to the item with focus, so the select has to take it before the Down key can
    // change its value.
    select->forceActiveFocus();
    key(Qt::Key_Down);
    EXPECT_EQ(stored("Renew passport")->urgency, "soon");
    EXPECT_EQ(groupOf(QStringLiteral("Renew passport")), "tasksGroupSoon");
    EXPECT_FALSE(item("tasksGroupToday")) << "the emptied group leaves";

    // A due date today pulls a later task into Today while its own urgency stays.
    press(control(QStringLiteral("Clear the garage"), "taskEdit"));
    QQuickItem* due = waitFor("taskEditDue");
    ASSERT_TRUE(due);
    press(due);
    // toDateKey writes the date in the form the field takes, and following the fixture's clock
    // keeps the date on "today".
    typeText(QString::fromStdString(toDateKey(now())));
    press(waitFor("taskEditSave"));
    EXPECT_EQ(stored("Clear the garage")->dueDate.value_or(""), toDateKey(now()));
    EXPECT_EQ(stored("Clear the garage")->urgency, "later");
    EXPECT_EQ(groupOf(QStringLiteral("Clear the garage")), "tasksGroupToday");
    // Looked up again because the row now stands in another group. The stored urgency is still
    // "later", so "Today" here can only come from the due date.
    QQuickItem* shown = control(QStringLiteral("Clear the garage"), "taskUrgency");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->property("currentText").toString(), "Today")
        << "the select shows how soon it now is";
}

TEST_F(TasksScreen, AStaleTaskAsksWhatToDoAndLaterSilencesIt) {
    addTask("Book the dentist", "soon");
    addTask("Learn to juggle", "later");
    // The clock moves on after the tasks are added, which makes both seven days old when the
    // screen opens. Only their urgency sets them apart.
    setNow(now() + 7 * msPerDay);
    openTasks();
    EXPECT_TRUE(control(QStringLiteral("Book the dentist"), "taskNudge"));
    EXPECT_FALSE(control(QStringLiteral("Learn to juggle"), "taskNudge"))
        << "later tasks are never nudged";

    // The answer is stored as a new urgency, so the row joins Later and loses its nudge by the
    // same rule that spares the other task.
    press(control(QStringLiteral("Book the dentist"), "nudgeLater"));
    EXPECT_EQ(stored("Book the dentist")->urgency, "later");
    EXPECT_EQ(titles("tasksGroupLater"), QStringList({"Book the dentist", "Learn to juggle"}));
    EXPECT_FALSE(control(QStringLiteral("Book the dentist"), "taskNudge"));
}

TEST_F(TasksScreen, TheEmptyNoteWaitsUntilNothingIsOpenOrDoneToday) {
    openTasks();
    ASSERT_TRUE(waitFor("tasksEmpty"));
    EXPECT_EQ(textOf("pageTitle"), "Tasks");
    EXPECT_FALSE(item("tasksGroupToday"));
    EXPECT_FALSE(item("tasksDoneToday"));

    // The screen is already open here, so this also shows that it follows a change made in the
    // store.
    addTask("Post the letter", "later");
    EXPECT_FALSE(item("tasksEmpty"));

    press(control("Post the letter", "taskDone"));
    EXPECT_FALSE(item("tasksEmpty")) << "something was done today";
    EXPECT_TRUE(item("tasksDoneToday"));

    // No task is changed here; only the clock moves by a day. waitFor gives the open screen time
    // to notice.
    setNow(now() + msPerDay);
    EXPECT_TRUE(waitFor("tasksEmpty")) << "yesterday's done tasks are gone the next day";
    EXPECT_FALSE(item("tasksDoneToday"));

    clickOn("pageHelp");
    EXPECT_EQ(path(), "/help");
    EXPECT_EQ(ui->app().router()->query().value(QStringLiteral("topic")).toString(), "tasks");
}

TEST_F(TasksScreen, AFailedAddShowsTheBannerAndKeepsTheTitle) {
    openTasks();
    // A temporary trigger exists only on the connection that made it, so it is set on the
    // repositories' own. RAISE(ABORT) makes the insert fail with this message and undoes the
    // statement, much as a full disk would.
    repos().connection().execute("CREATE TEMP TRIGGER full_disk BEFORE INSERT ON tasks "
                                 "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    ui->click(waitFor("taskTitleField"));
    typeText(QStringLiteral("Renew passport"));
    key(Qt::Key_Return);
    EXPECT_TRUE(waitFor("actionError"));
    EXPECT_TRUE(day()->errorText().contains("database or disk is full"));
    EXPECT_EQ(textOf("taskTitleField"), "Renew passport");
    // The list in memory must not run ahead of the database: after the failed insert it holds no
    // task, and the empty note stays.
    EXPECT_TRUE(store().state().tasks->empty());
    EXPECT_TRUE(item("tasksEmpty"));

    repos().connection().execute("DROP TRIGGER temp.full_disk");
    // Nothing is typed again. Return sends the title kept from the failed attempt, so the stored
    // task proves that the kept text is still usable, and the field is cleared only now.
    item("taskTitleField")->forceActiveFocus();
    key(Qt::Key_Return);
    ASSERT_NE(stored("Renew passport"), nullptr);
    EXPECT_EQ(groupOf(QStringLiteral("Renew passport")), "tasksGroupToday");
    EXPECT_EQ(textOf("taskTitleField"), "");
}

} // namespace
