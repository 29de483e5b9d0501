// The Plan screen: the edit view of a saved session and the planner that
// builds a new one, driven by mouse on the real shell.

#include "day_fixture.h"

#include <algorithm>

using namespace qm;
using qm::testing::DayFixture;
using qm::testing::dayFixtureStart;
using qm::testing::visibleNamed;

namespace {

// Drives the Plan screen with real mouse clicks and compares what its rows show with what the
// store holds. SetUp gives a test two projects, and savePlan puts a session in the store so that
// /plan opens the edit view; with nothing saved, openPlanner brings up the planner instead. Edit
// rows are read through their block property and planner rows through the planner's drafts list. A
// screen has to be open before its rows are read, and rows are looked up again after a click
// because their order and number may have changed.
class PlanScreenTest : public DayFixture {
protected:
    void SetUp() override {
        // The base has to run first: the window resized below and the store behind addProject come
        // from it.
        DayFixture::SetUp();
        // Tall enough that every row of the planner is on screen to be clicked.
        ui->window()->resize(1100, 2600);
        // Alpha is created before Beta and also leads the focus list in savePlan, so the drafts
        // start with Alpha.
        alpha = addProject("Alpha");
        beta = addProject("Beta");
    }

    // Drafts a medium-energy session over both projects and stores it under the same length, so
    // that draft and session agree: 90 minutes gives 45 + 5 + 40. Habits take part if their ids
    // are passed; a habit merely added to the store stays out of the plan.
    void savePlan(double minutes, const std::vector<std::string>& habitIds = {}) {
        const std::vector<std::string> focus = {alpha.id, beta.id};
        store().savePlan("medium", focus, store().draftSession(minutes, "medium", focus, habitIds),
                         minutes);
        // The plan was written straight to the store and not through the screen, so the listeners
        // are told explicitly.
        store().notifyListeners();
    }

    // Searches the visible items anew on each call. Callers index the result with at(), which
    // throws if there are fewer rows than the test expects.
    std::vector<QQuickItem*> rows(const char* name) {
        return visibleNamed(ui->window()->contentItem(), QString::fromLatin1(name));
    }
    // The titles of the edit view's rows, in order.
    QStringList blockTitles() {
        QStringList titles;
        for (QQuickItem* row : rows("blockRow")) {
            titles.append(blockOf(row).title);
        }
        return titles;
    }
    // If the row has no such property, or one of another type, the conversion yields a default
    // BlockValue and not an error, so a wrong row shows up as a failed comparison.
    static qm::BlockValue blockOf(QQuickItem* row) {
        return row->property("block").value<qm::BlockValue>();
    }
    // Waits for the planner and gives an empty list if it does not appear. Tests therefore open
    // the planner first, so that an empty list means an empty draft.
    QVariantList drafts() {
        QQuickItem* planner = waitFor("sessionPlanner");
        return planner ? planner->property("drafts").toList() : QVariantList();
    }
    QStringList draftKinds() {
        QStringList kinds;
        for (const QVariant& draft : drafts()) {
            kinds.append(draft.toMap().value("kind").toString());
        }
        return kinds;
    }
    // Searches inside one row, since the same button name occurs in several of them. A null row or
    // a missing button is reported under the button's name; the assertion leaves this helper,
    // while the calling test runs on.
    void clickIn(QQuickItem* row, const char* name) {
        QQuickItem* target = row ? qm::testing::findItem(row, QString::fromLatin1(name)) : nullptr;
        ASSERT_TRUE(target) << name;
        ui->click(target);
        // Lets the event loop run so that the rows have followed the click before the caller reads
        // them.
        QTest::qWait(40);
    }
    // The planner asks for its focus projects once it is up.
    void openPlanner(const QString& address = QStringLiteral("/plan")) {
        // The plain address suits a store without a plan. Over a saved plan it would open the edit
        // view, so such tests pass new=1, with or without a length in minutes.
        go(address);
        ASSERT_TRUE(waitFor("sessionPlanner"));
        // The start button becoming enabled is the sign that the focus projects have arrived;
        // drafts read before that could still change.
        ASSERT_TRUE(QTest::qWaitFor([&] { return item("planLetsGo")->isEnabled(); }, 2000));
    }

    Project alpha;
    Project beta;
};

TEST_F(PlanScreenTest, EditViewMovesRemovesAndAddsWithATransition) {
    // Not passed to savePlan, so the habit is known but unplanned, which the transition further
    // down depends on.
    addHabit("Stretch", 5);
    savePlan(90); // Alpha 45, break 5, Beta 40
    go("/plan");
    ASSERT_TRUE(waitFor("planEditView"));
    ASSERT_EQ(blockTitles(), (QStringList{"Alpha", "Short break", "Beta"}));
    EXPECT_EQ(textOf("pageTitle"), "This session");

    // Moving down swaps a block with its lower neighbour: Alpha and the break change places, Beta
    // stays.
    clickIn(rows("blockRow").at(0), "blockMoveDown");
    EXPECT_EQ(blockTitles(), (QStringList{"Short break", "Alpha", "Beta"}));
    clickIn(rows("blockRow").at(0), "blockMoveUp");
    EXPECT_EQ(blockTitles(), (QStringList{"Short break", "Alpha", "Beta"}))
        << "the first block cannot move up";

    // Takes out the break, which is now first. Two work blocks are left side by side, so the list
    // ends in work when the next one is added.
    clickIn(rows("blockRow").at(0), "blockRemove");
    EXPECT_EQ(blockTitles(), (QStringList{"Alpha", "Beta"}));

    // Work after work: the habit not yet planned comes first, as the transition.
    clickOn("planAddWork");
    const std::vector<QQuickItem*> after = rows("blockRow");
    // One click added two rows to the two that were left. This is asserted because the lines below
    // index rows 2 and 3.
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(blockOf(after[2]).title, "Stretch");
    const qm::BlockValue added = blockOf(after[3]);
    EXPECT_EQ(added.kind, qm::BlockKind::Work);
    EXPECT_EQ(added.plannedMinutes, 40);

    // A break after that work block comes alone.
    clickOn("planAddBreak");
    // Four rows plus one: a break needs no transition in front of it.
    EXPECT_EQ(rows("blockRow").size(), 5u);
    EXPECT_EQ(blockTitles().last(), "Short break");
}

TEST_F(PlanScreenTest, EditViewMarksBlocksAfterTheSessionEndAsExtra) {
    savePlan(45); // a single 45-minute block
    go("/plan");
    ASSERT_TRUE(waitFor("planEditView"));
    EXPECT_EQ(textOf("pageTitle"), "This session");
    // There is no habit to use, so the transition is a short break. The session ends at minute 45;
    // the break starts at 45 and the new work block at 50, so both count as extra.
    clickOn("planAddWork");
    const std::vector<QQuickItem*> all = rows("blockRow");
    ASSERT_EQ(all.size(), 3u);
    const auto meta = [&](std::size_t i) {
        QQuickItem* text = qm::testing::findItem(all[i], QStringLiteral("blockMeta"));
        return text ? text->property("text").toString() : QString();
    };
    EXPECT_EQ(meta(0), "Work · 45 min");
    EXPECT_EQ(meta(1), "Break · 5 min · extra");
    EXPECT_EQ(meta(2), "Work · 40 min · extra");
    // Being next belongs to the first planned block and does not pass to the break behind it.
    EXPECT_TRUE(all[0]->property("isNext").toBool());
    EXPECT_FALSE(all[1]->property("isNext").toBool());
}

TEST_F(PlanScreenTest, StartOnAPlannedRowGoesToFocusWithThatBlock) {
    savePlan(90);
    go("/plan");
    ASSERT_TRUE(waitFor("planEditView"));
    QQuickItem* third = rows("blockRow").at(2);
    // Copied before the click, because starting the block leaves this screen and its rows.
    const QString id = blockOf(third).id;
    QQuickItem* start = qm::testing::findItem(third, QStringLiteral("blockStart"));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->property("variant").toString(), "secondary");
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(start);
    ASSERT_TRUE(access);
    // The accessible name carries the block's title, which tells apart the start buttons of
    // different rows for a screen reader.
    EXPECT_EQ(access->text(QAccessible::Name), "Start this block: Beta");
    clickIn(third, "blockStart");
    EXPECT_EQ(path(), "/focus");
    // Has to hold before the next line looks into the running block. The id is compared, and not
    // the title, to prove that the third block itself was started.
    ASSERT_TRUE(store().state().active);
    EXPECT_EQ(QString::fromStdString(store().state().active->block.id), id);
}

TEST_F(PlanScreenTest, PlannerMovesOnlyFloatingBlocksAndPinnedHabitsStay) {
    addHabit("Walk", 10);
    // The time makes this habit a pinned one, while Walk has none and floats with the work blocks.
    const Habit tea = addHabit("Tea", 5, "10:00");
    openPlanner();
    const QVariantList before = drafts();
    ASSERT_GE(before.size(), 4);

    // The first floating block cannot go up.
    clickIn(rows("draftRow").at(0), "draftMoveUp");
    // Compares the whole list, so a changed start time would fail here as well as a changed order.
    EXPECT_EQ(drafts(), before);

    // Finds the Tea draft by its habit and reads the planner again on each call. If it is gone the
    // map is empty, and the anchored check below fails.
    const auto pinned = [&] {
        for (const QVariant& draft : drafts()) {
            const QVariantMap map = draft.toMap();
            if (map.value("habitId").toString() == QString::fromStdString(tea.id)) {
                return map;
            }
        }
        return QVariantMap();
    };
    const QVariantMap teaBefore = pinned();
    ASSERT_TRUE(teaBefore.value("anchored").toBool());
    // Starts are in milliseconds: 10:00 lies 60 minutes after the fixture's start, which is 60 *
    // 60000 = 3600000.
    EXPECT_EQ(teaBefore.value("plannedStart").toLongLong(), dayFixtureStart + 60 * 60000);

    // Its row offers no moves; moving every floating block down leaves it at 10:00.
    for (QQuickItem* row : rows("draftRow")) {
        // Matched by key, since the position of the pinned row among the others is not fixed here.
        const bool isTea = row->property("draft").toMap().value("key") == teaBefore.value("key");
        // Both checks turn on the same flag: Tea must lack the move button and show the pin, and
        // the other rows must have the button and no pin.
        EXPECT_EQ(qm::testing::findItem(row, QStringLiteral("draftMoveUp")) == nullptr, isTea);
        EXPECT_EQ(qm::testing::findItem(row, QStringLiteral("draftPin")) != nullptr, isTea);
    }
    // Each pass moves whichever block is then first. Where that swaps the same two blocks again
    // and again, the odd count of three still leaves the order changed.
    for (int i = 0; i < 3; ++i) {
        clickIn(rows("draftRow").at(0), "draftMoveDown");
    }
    EXPECT_NE(drafts(), before);
    EXPECT_EQ(pinned().value("plannedStart"), teaBefore.value("plannedStart"));
    EXPECT_EQ(pinned().value("key"), teaBefore.value("key"));
}

TEST_F(PlanScreenTest, PlannerMoveSwapsNeighboursAndAddPutsATransitionFirst) {
    openPlanner();
    // 120 minutes at medium energy without habits: three work blocks with breaks between.
    ASSERT_EQ(draftKinds(), (QStringList{"work", "break", "work", "break", "work"}));
    // The key identifies the block after it has moved, when its index no longer does.
    const QString second = drafts().at(2).toMap().value("key").toString();
    clickIn(rows("draftRow").at(2), "draftMoveUp");
    // The block from row 2 changed places with the break above it, so two work blocks now meet and
    // two breaks follow. A move adds no transition.
    EXPECT_EQ(draftKinds(), (QStringList{"work", "work", "break", "break", "work"}));
    EXPECT_EQ(drafts().at(1).toMap().value("key"), second);
    // The first block lasts 40 minutes and no break stands between them any more, so the start is
    // 40 * 60000 = 2400000 ms after the day's start.
    EXPECT_EQ(drafts().at(1).toMap().value("plannedStart").toLongLong(),
              dayFixtureStart + 40 * 60000)
        << "laid out again right after the first block";

    // Goes from the bottom up, so that a removal does not shift the rows still to be removed.
    for (int row : {4, 3, 2, 1}) {
        clickIn(rows("draftRow").at(row), "draftRemove");
    }
    ASSERT_EQ(draftKinds(), (QStringList{"work"}));
    clickOn("draftAddWork");
    const QVariantList now = drafts();
    ASSERT_EQ(draftKinds(), (QStringList{"work", "break", "work"}))
        << "a transition before the second work block";
    EXPECT_NE(now[2].toMap().value("projectId"), now[0].toMap().value("projectId"))
        << "the rotation picks the other project";
    EXPECT_EQ(now[2].toMap().value("plannedMinutes").toInt(), 40);
    // The break before it lasts five minutes, so the work block starts 300000 ms after the break
    // does.
    EXPECT_EQ(now[2].toMap().value("plannedStart").toLongLong(),
              now[1].toMap().value("plannedStart").toLongLong() + 5 * 60000);
}

TEST_F(PlanScreenTest, ChangingTheEnergyAfterEditsBuildsTheDraftAfresh) {
    openPlanner();
    const int built = drafts().size();
    clickIn(rows("draftRow").at(0), "draftRemove");
    ASSERT_EQ(drafts().size(), built - 1);
    EXPECT_TRUE(item("planRefit")) << "the draft no longer fills the session";

    // The untouched draft filled the 120 minutes and the removed block had 40 of them, leaving 80.
    EXPECT_EQ(textOf("budgetLine"), "40 min less than your 2 h. Room to spare.");
    clickOn("planRefit");
    EXPECT_EQ(drafts().size(), built) << "fitted to the session again";
    // Edits the draft once more, so that the change of energy meets a draft that differs from a
    // fresh one.
    clickIn(rows("draftRow").at(0), "draftRemove");

    clickOn("choice-high");
    const QVariantList rebuilt = drafts();
    // The expectation comes from the store's own drafting with the same length, energy and
    // projects, so the test holds no fixed list of minutes for high energy.
    const std::vector<BlockDraft> expected =
        store().draftSession(120, "high", {alpha.id, beta.id}, {});
    // Equal sizes keep the index into expected within range in the loop.
    ASSERT_EQ(rebuilt.size(), static_cast<int>(expected.size()));
    for (int i = 0; i < rebuilt.size(); ++i) {
        EXPECT_EQ(rebuilt[i].toMap().value("plannedMinutes").toLongLong(),
                  expected[static_cast<std::size_t>(i)].plannedMinutes);
    }
    EXPECT_EQ(textOf("budgetLine"), "Fits your 2 h exactly.");
}

TEST_F(PlanScreenTest, SavePlanStoresTheDraftAndGoesHome) {
    openPlanner(QStringLiteral("/plan?new=1&minutes=60"));
    EXPECT_TRUE(item("preset-60")->property("checked").toBool());
    // Shortens the draft, so that a save which drafted the session again would store a different
    // number of blocks.
    clickIn(rows("draftRow").at(0), "draftRemove");
    const QVariantList kept = drafts();
    clickOn("planSave");
    EXPECT_EQ(path(), "/");
    ASSERT_TRUE(store().state().plan);
    // The session keeps its 60 minutes although a block was removed, and the same length goes into
    // the settings.
    EXPECT_EQ(store().state().plan->sessionMinutes, 60);
    EXPECT_EQ(store().state().settings->sessionMinutes, 60);
    ASSERT_EQ(store().state().blocks->size(), static_cast<std::size_t>(kept.size()));
    // Saving stores the plan without starting a block, unlike planLetsGo.
    EXPECT_FALSE(store().state().active);

    // Back on the plan, the edit view shows what was saved.
    go("/plan");
    ASSERT_TRUE(waitFor("planEditView"));
    EXPECT_EQ(rows("blockRow").size(), static_cast<std::size_t>(kept.size()));
}

TEST_F(PlanScreenTest, LetsGoStoresThePlanAndRunsItsFirstBlock) {
    openPlanner();
    // Read before the click, because the planner is left once the focus screen opens. With an
    // empty draft this would be an empty map.
    const QVariantMap first = drafts().value(0).toMap();
    clickOn("planLetsGo");
    EXPECT_EQ(path(), "/focus");
    ASSERT_TRUE(store().state().active);
    EXPECT_EQ(store().state().active->block.projectId,
              first.value("projectId").toString().toStdString());
    EXPECT_EQ(store().state().active->timer.status, "running");
}

TEST_F(PlanScreenTest, NewPlannerOverAPlanCancelsBackToTheEditView) {
    savePlan(90);
    // Asks for 45 minutes over a saved plan of 90, so the two lengths can be told apart after
    // cancelling.
    openPlanner(QStringLiteral("/plan?new=1&minutes=45"));
    EXPECT_TRUE(item("preset-45")->property("checked").toBool());
    clickOn("planCancel");
    EXPECT_EQ(ui->app().router()->address(), "/plan");
    ASSERT_TRUE(waitFor("planEditView"));
    // Three rows are the saved 45 + 5 + 40; a stored 45-minute session would have a single block.
    EXPECT_EQ(rows("blockRow").size(), 3u) << "nothing was saved";

    clickOn("planRebuild");
    ASSERT_TRUE(waitFor("sessionPlanner"));
    // The length is 90 and not the 45 asked for before, since cancelling stored nothing.
    EXPECT_TRUE(item("preset-90")->property("checked").toBool())
        << "without minutes the last length used";
}

TEST_F(PlanScreenTest, ASuggestedHabitIsCreatedAndJoinsTheSession) {
    openPlanner();
    ASSERT_TRUE(item("habitAddSelect") == nullptr) << "no habits, nothing to add";
    const HabitSuggestionValue suggestion = day()->suggestedHabits(6).value(0);
    // Asserted first, because the item names below are built from this id.
    ASSERT_EQ(suggestion.id, "meditation");
    clickOn("suggestedHabit-meditation");

    const std::vector<Habit>& habits = *store().state().habits;
    ASSERT_EQ(habits.size(), 1u);
    EXPECT_EQ(QString::fromStdString(habits[0].name), suggestion.name);
    const QString id = QString::fromStdString(habits[0].id);
    EXPECT_FALSE(item("suggestedHabit-meditation")) << "no longer suggested";
    // The chip is named after the id the store gave the new habit, so it can be looked up only
    // after the creation.
    QQuickItem* chip = waitFor(("habitChip-" + id).toLatin1().constData());
    ASSERT_TRUE(chip);
    // A habit made from a suggestion is chosen from the start, without a click on its chip.
    EXPECT_TRUE(chip->property("chosen").toBool());
    const QVariantList built = drafts();
    EXPECT_TRUE(std::any_of(built.begin(), built.end(), [&](const QVariant& draft) {
        return draft.toMap().value("habitId") == id;
    })) << "the draft was built again with the new habit";

    // Unchosen, it leaves the draft.
    ui->click(chip);
    QTest::qWait(40);
    const QVariantList without = drafts();
    EXPECT_TRUE(std::none_of(without.begin(), without.end(), [&](const QVariant& draft) {
        return draft.toMap().value("habitId") == id;
    }));
}

TEST_F(PlanScreenTest, EditViewAddsAChosenHabitAndChangesABlocksProject) {
    // Seven minutes sets it apart from the five of a short break, so the length below shows that
    // the habit's own minutes were used.
    const Habit stretch = addHabit("Stretch", 7);
    savePlan(45); // Alpha 45
    go("/plan");
    ASSERT_TRUE(waitFor("planEditView"));

    clickOn("habitAddSelect");
    clickOn(("habitOption-" + stretch.id).c_str());
    // The habit follows the work block directly; no break is put between them.
    ASSERT_EQ(rows("blockRow").size(), 2u);
    const qm::BlockValue habitBlock = blockOf(rows("blockRow").at(1));
    EXPECT_EQ(habitBlock.habitId.toStdString(), stretch.id);
    EXPECT_EQ(habitBlock.plannedMinutes, 7);
    EXPECT_EQ(item("habitAddSelect")->property("currentIndex").toInt(), 0)
        << "the select goes back to its prompt";

    // The work block's picker offers the projects; choosing one stores it.
    QQuickItem* picker = qm::testing::findItem(rows("blockRow").at(0), "projectPicker");
    ASSERT_TRUE(picker);
    const QVariantList options = picker->property("options").toList();
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(options[1].toMap().value("label"), "Beta");
    // The picker is worked from the keyboard: one press of Down goes from Alpha to Beta, and the
    // choice is stored without a confirming key.
    picker->forceActiveFocus();
    key(Qt::Key_Down);
    QTest::qWait(40);
    EXPECT_EQ(store().state().blocks->at(0).projectId, beta.id);
}

TEST_F(PlanScreenTest, AnEmptyDraftInvitesABlockAndTheBudgetFollowsTheDraft) {
    openPlanner(QStringLiteral("/plan?new=1&minutes=10"));
    ASSERT_TRUE(drafts().isEmpty()) << "ten minutes hold no work block";
    EXPECT_TRUE(waitFor("emptyRotation"));
    // Without blocks there is no sum to compare, so the budget line is absent and not at zero.
    EXPECT_FALSE(item("budgetLine"));

    clickOn("draftAddBreak");
    ASSERT_EQ(drafts().size(), 1);
    EXPECT_FALSE(item("emptyRotation"));
    EXPECT_EQ(textOf("budgetLine"), "5 min less than your 10 min. Room to spare.");
    clickOn("draftAddWork");
    // Work after a break needs no transition, so the draft is 5 + 40 = 45 minutes, 35 over the
    // ten.
    EXPECT_EQ(textOf("budgetLine"),
              "35 min more than your 10 min. That's fine, it just runs a bit longer.");
}

} // namespace
