// At the bell the card with "Extend" and "Wrap up" is what the user must see:
// it is on screen without scrolling, at the default size, narrow and short,
// whether the bell rings on the screen or the user arrives after it.

#include "day_fixture.h"

using namespace qm;
using qm::testing::DayFixture;

namespace {

constexpr std::int64_t minute = 60 * 1000;

class FocusBellView : public DayFixture {
protected:
    void startProjectBlock() {
        const Project project = addProject("Novel", "Halfway through chapter 3's intro.\nNext: the "
                                                    "example about Lisbon.");
        ApplicationStore::BlockRequest request;
        request.projectId = std::optional<std::string>(project.id);
        request.minutes = 25;
        store().addBlock(request);
        // After an earlier block the plan puts a break first; this one is the work.
        for (const Block& block : *store().state().blocks) {
            if (block.status == "planned" && block.kind == "work") {
                store().startBlock(block.id);
            }
        }
        ASSERT_TRUE(store().state().active);
    }

    // The part of the window where the screen shows, in window coordinates.
    QRectF viewport() {
        QQuickItem* screen = item("screen");
        return screen ? screen->mapRectToScene(QRectF(0, 0, screen->width(), screen->height()))
                      : QRectF();
    }
    bool onScreen(const char* name) {
        QQuickItem* target = item(name);
        if (!target) {
            return false;
        }
        const QRectF box = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
        return viewport().contains(box);
    }
};

struct BellViewCase {
    const char* name;
    QSize size;
    bool arriveAfterTheBell;
    bool hiddenAtTheBell = false; // closed to the tray, shown again by the bell
    QSize resizedTo = {};         // the window changes size while the card shows
};

TEST_F(FocusBellView, TheBellCardsButtonsAreOnScreen) {
    const BellViewCase cases[] = {
        {"default size", {1100, 760}, false},
        {"default size, arriving after the bell", {1100, 760}, true},
        {"narrow", {420, 760}, false},
        {"narrow, arriving after the bell", {420, 760}, true},
        {"short", {1100, 560}, false},
        {"rung while the window was hidden", {1100, 760}, false, true},
        {"made narrow at the bell", {1100, 760}, false, false, {420, 760}},
        {"made shorter at the bell", {1100, 760}, false, false, {1100, 560}},
    };
    for (const BellViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.size);
        startProjectBlock();
        if (!c.arriveAfterTheBell) {
            go(QStringLiteral("/focus"));
            ASSERT_TRUE(waitFor("focusRunning"));
        }
        advance(23 * minute); // the note form shows at the wrap-up warning
        if (c.hiddenAtTheBell) {
            ui->window()->hide();
        }
        advance(2 * minute + 5000);
        if (c.arriveAfterTheBell) {
            go(QStringLiteral("/focus"));
        }
        QTest::qWait(200);
        if (c.hiddenAtTheBell) {
            ui->window()->show();
        }
        ASSERT_TRUE(waitFor("bellCard"));
        if (c.resizedTo.isValid()) {
            QTest::qWait(100);
            ui->window()->resize(c.resizedTo);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen("bellExtend"); }, 2000));
        EXPECT_TRUE(onScreen("bellWrapUp"));
        EXPECT_TRUE(onScreen("bellTitle"));
        store().finishActive("completed");
        store().clearLastFinished();
        store().notifyListeners();
    }
}

} // namespace
