// The layout checker on small windows whose faults are known: each case is
// found, and the patterns screens use on purpose are not reported.

#include "layout_checks.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qm::testing {
namespace {

// Runs the layout checker over a table of tiny QML windows and compares how many faults each of
// its three lists holds. check() wraps a case's body in a window, shows it and reads the lists;
// the loop at the end compares the counts and prints the fault texts when they differ. Rows
// expecting only zeros matter as much as the others, since they hold the patterns the checker has
// to let through. Each case gets its own engine and window, so nothing carries over from one to
// the next.
struct Case {
    const char* name;
    const char* qml; // the body of a 300 × 200 window
    std::size_t cut;
    // Counts overlapping pairs, not controls: two buttons lying on one another give 1.
    std::size_t overlapping;
    std::size_t unnamed;
};

// Some rows differ by one detail that decides the outcome. With contentY 15 the text starts at y =
// -15, outside its viewport, so its narrow box is not judged. A page without a contentWidth does
// not scroll across, so text that is too wide there is reported. A button inside a larger press
// area passes, but the same area laid over the button hides it. The field spans 0 to 150 and its
// button 120 to 200, so neither holds the other and they count as overlapping. A z of 50 puts the
// notice in a layer of its own.
const Case cases[] = {
    {"text_wider_than_its_box", R"(Text { width: 40; text: "A rather long sentence" })", 1, 0, 0},
    {"text_that_elides",
     R"(Text { width: 40; elide: Text.ElideRight; text: "A rather long sentence" })", 0, 0, 0},
    {"wrapped_text_taller_than_its_box",
     R"(Text { width: 60; height: 20; wrapMode: Text.WordWrap; text: "several words that wrap" })",
     1, 0, 0},
    {"word_too_long_to_wrap",
     R"(Text { width: 40; wrapMode: Text.WordWrap; text: "Unbreakableword" })", 1, 0, 0},
    {"text_out_of_a_clipping_parent",
     R"(Item { clip: true; width: 50; height: 30; Text { x: 30; text: "Hello" } })", 1, 0, 0},
    {"text_out_of_the_window", R"(Text { x: 280; text: "Hello there" })", 1, 0, 0},
    {"text_half_scrolled_out_of_a_list",
     R"(Flickable { width: 200; height: 50; contentHeight: 400; contentY: 15; clip: true
          Text { width: 20; text: "Cut off anyway" } })",
     0, 0, 0},
    {"text_below_a_list_viewport",
     R"(Flickable { width: 200; height: 50; contentHeight: 400
          Text { y: 120; width: 20; text: "Cut off anyway" } })",
     0, 0, 0},
    {"text_wider_than_a_page_that_scrolls_down",
     R"(Flickable { width: 100; height: 50; contentHeight: 400; clip: true
          Text { text: "A sentence far too wide" } })",
     1, 0, 0},
    {"invisible_and_transparent_text",
     R"(Text { visible: false; width: 20; text: "Cut off anyway" }
        Item { opacity: 0; Text { width: 20; text: "Cut off anyway" } })",
     0, 0, 0},
    {"two_buttons_overlapping",
     R"(Button { width: 100; text: "One" } Button { x: 60; width: 100; text: "Two" })", 0, 1, 0},
    {"buttons_side_by_side", R"(Row { spacing: 8; Button { text: "One" } Button { text: "Two" } })",
     0, 0, 0},
    {"button_on_a_pressable_card",
     R"(Rectangle { width: 200; height: 80; MouseArea { anchors.fill: parent }
          Button { x: 20; y: 20; text: "Open" } })",
     0, 0, 0},
    {"press_catcher_laid_over_a_button",
     R"(Button { x: 20; y: 20; text: "Open" } MouseArea { width: 200; height: 80 })", 0, 1, 0},
    {"button_sticking_out_of_a_field",
     R"(TextField { width: 150; Accessible.name: "Title" }
        Button { x: 120; width: 80; text: "Save" })",
     0, 1, 0},
    {"popup_above_the_page",
     R"(Button { width: 120; text: "Page" }
        Popup { visible: true; width: 200; height: 100; Button { text: "In the popup" } })",
     0, 0, 0},
    {"modal_popup_over_the_page",
     R"(Button { width: 120; text: "Page" }
        Popup { modal: true; visible: true; x: 40; width: 200; height: 100
          Button { text: "In the dialog" } })",
     0, 0, 0},
    {"passing_notice_over_the_page",
     R"(Button { width: 120; text: "Page" }
        Button { x: 60; z: 50; text: "Saved" })",
     0, 0, 0},
    {"field_without_a_name", R"(TextField { width: 120 })", 0, 0, 1},
    {"field_named_by_its_label", R"(TextField { width: 120; Accessible.name: "Title" })", 0, 0, 0},
    {"focus_stop_without_a_name", R"(Rectangle { width: 40; height: 40; activeFocusOnTab: true })",
     0, 0, 1},
};

// Reads the checker's three lists for a window holding `qml`.
struct Found {
    std::vector<std::string> cut;
    std::vector<std::string> overlapping;
    std::vector<std::string> unnamed;
};

// Gives three empty lists when the window cannot be created or is not exposed in time.
Found check(const char* qml) {
    // Declared before the window so that it is destroyed after it: locals go in reverse order, and
    // QML objects need their engine while they live.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // Names the Basic style outright, so the controls do not take their sizes from the style of
    // the platform.
    component.setData(QByteArray("import QtQuick\nimport QtQuick.Controls.Basic\n"
                                 "Window { width: 300; height: 200; visible: true\n") +
                          qml + "\n}",
                      QUrl(QStringLiteral("qrc:/test/LayoutCase.qml")));
    // The created root has no parent, so the caller owns it. The cast gives null if creation
    // failed or the root is not a window.
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow*>(component.create()));
    EXPECT_TRUE(window) << component.errorString().toStdString();
    if (!window || !QTest::qWaitForWindowExposed(window.get())) {
        return {};
    }
    // The lists are called directly, without the frame that layoutFaults draws first, so the items
    // get a moment to settle here.
    QTest::qWait(20);
    // The results are plain strings and stay valid after the window is gone.
    return {cutTexts(window.get()), overlappingControls(window.get()),
            unnamedControls(window.get())};
}

// One program start for the whole table: each case is a few milliseconds.
TEST(LayoutChecks, FindWhatIsWrongAndOnlyThat) {
    for (const Case& each : cases) {
        // Adds the case's name to a failure, which would otherwise show only the shared lines of
        // this loop.
        SCOPED_TRACE(each.name);
        const Found found = check(each.qml);
        // Expectations rather than assertions, so one wrong case does not keep the remaining ones
        // from running.
        EXPECT_EQ(found.cut.size(), each.cut) << ::testing::PrintToString(found.cut);
        EXPECT_EQ(found.overlapping.size(), each.overlapping)
            << ::testing::PrintToString(found.overlapping);
        EXPECT_EQ(found.unnamed.size(), each.unnamed) << ::testing::PrintToString(found.unnamed);
    }
}

} // namespace
} // namespace qm::testing
