// Screenshots of the habit editor for people to look at: the library before a choice,
// a library habit filled in, one from scratch with field messages, and editing a paused
// pinned habit, in both themes, wide and narrow.

#include "screenshots/screenshot_looks.h"

using namespace qm;
using qm::testing::ScreenshotFixture;

namespace {

class HabitEditorScreenshots : public ScreenshotFixture {
protected:
    void set(const char* field, const QString& text) {
        if (QQuickItem* target = waitFor(field)) {
            target->setProperty("text", text);
        }
    }
};

TEST_F(HabitEditorScreenshots, States) {
    store().updateSettings({{"motion", "reduced"}});
    shoot(QStringLiteral("habit-editor-library"), QStringLiteral("/habits/new"));
    shoot(QStringLiteral("habit-editor-walk"), QStringLiteral("/habits/new"),
          [this] { clickOn("library-walk"); });
    shoot(QStringLiteral("habit-editor-refused"), QStringLiteral("/habits/new"), [this] {
        clickOn("libraryCustom");
        set("habitAnchor", QStringLiteral("lunch"));
        scrollTo("choice-fixed");
        clickOn("choice-fixed");
        set("habitTime", QStringLiteral("25:00"));
        set("habitMinutes", QStringLiteral("0"));
        scrollTo("habitSave");
        clickOn("habitSave");
    });

    const Habit tea = addHabit("Tea", 15, "16:30");
    HabitPatch patch;
    patch.active = false;
    patch.anchor = "the school run";
    patch.fullVersion = "brew a pot of tea";
    patch.tinyVersion = "boil the kettle";
    store().updateHabit(tea.id, patch);
    store().notifyListeners();
    shoot(QStringLiteral("habit-editor-edit"), QString::fromStdString("/habits/" + tea.id));
}

} // namespace
