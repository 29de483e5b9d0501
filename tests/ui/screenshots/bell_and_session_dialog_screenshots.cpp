// Pictures of the bell at the default size and narrow, and of the session
// dialog while a length is chosen, for people to look at (nothing is compared).

#include "day_fixture.h"

using namespace qm;
using qm::testing::DayFixture;

namespace {

// Stages the session dialog and then the bell through the store and the live window, saving a
// picture at each stage. The test runs once per theme, and the theme name is both the setting
// applied and the end of each file name. The dialog pictures come first, since logging the habits
// changes what a short session can hold; the bell part then opens the app anew at each size and
// runs a block past its end.
constexpr std::int64_t minute = 60 * 1000;

class BellAndSessionDialogShots : public DayFixture,
                                  public ::testing::WithParamInterface<const char*> {
protected:
    void shot(const char* name) {
        QTest::qWait(400); // cards pop in
        ui->screenshot(QString::fromLatin1(name) + "-" + GetParam());
    }
};

TEST_P(BellAndSessionDialogShots, BellAndDialog) {
    store().updateSettings({{"theme", GetParam()}});
    const Project novel =
        addProject("Novel", "Halfway through chapter 3's intro.\nNext: the example about Lisbon.");
    addProject("Garden", "Sketch where the beans go.");
    addHabit("Walk", 10);
    addHabit("Stretch", 5);

    store().openSessionPrompt();
    store().notifyListeners();
    waitFor("sessionPlannerDialog");
    // The presets are tried only once the dialog can be started.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return item("sessionStart") && item("sessionStart")->isEnabled(); }));
    clickOn("preset-120");
    shot("session-dialog-2h");
    clickOn("preset-30");
    shot("session-dialog-30min");

    // Every habit done today: ten minutes hold nothing.
    for (const Habit& habit : *store().state().habits) {
        store().logHabit(habit.id, "full");
    }
    store().notifyListeners();
    clickOn("lengthCustom");
    QQuickItem* field = waitFor("customLength");
    field->forceActiveFocus();
    // Empties the field first, so that the typed digits do not join a length already there.
    field->setProperty("text", QString());
    typeText(QStringLiteral("10"));
    shot("session-dialog-nothing-fits");
    key(Qt::Key_Escape);
    // Escape has to clear the flag in the store too, not just hide the dialog.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store().state().sessionPromptOpen; }));

    for (const QSize size : {QSize(1100, 760), QSize(420, 760)}) {
        open(size);
        // Applied again after each open, so the picture agrees with the theme in its file name.
        store().updateSettings({{"theme", GetParam()}});
        ApplicationStore::BlockRequest request;
        request.projectId = std::optional<std::string>(novel.id);
        request.minutes = 25;
        store().addBlock(request);
        for (const Block& block : *store().state().blocks) {
            if (block.status == "planned" && block.kind == "work") {
                store().startBlock(block.id);
            }
        }
        go(QStringLiteral("/focus"));
        waitFor("focusRunning");
        // Five seconds past the end of the 25-minute block, 1,505,000 ms in all, so the bell is
        // surely due.
        advance(25 * minute + 5000);
        waitFor("bellCard");
        shot(size.width() > 800 ? "bell-default-size" : "bell-narrow");
        // Ends the block and drops its finished state, so that the next size does not begin with
        // leftovers of this one.
        store().finishActive("completed");
        store().clearLastFinished();
        store().notifyListeners();
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, BellAndSessionDialogShots, ::testing::Values("light", "dark"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
