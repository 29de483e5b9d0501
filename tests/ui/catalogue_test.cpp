// Catalogue lookups: plurals, placeholders, missing keys.

#include "ui/catalogue.h"
#include "ui/messages.h"

#include <gtest/gtest.h>

using namespace qm;

TEST(Catalogue, PicksPluralsAndFillsPlaceholdersOnce) {
    const Catalogue catalogue(nlohmann::json::parse(R"({
        "today": {"parked_one": "{{count}} thought parked", "parked_other": "{{count}} thoughts parked"},
        "focus": {"phase": {"idle": ""}},
        "t": {"echo": "a {{x}} b {{y}}", "plain": "{{count}} min"}
    })"));
    EXPECT_EQ(catalogue.translate("today.parked", {{"count", 0.0}}), "0 thoughts parked");
    EXPECT_EQ(catalogue.translate("today.parked", {{"count", 1.0}}), "1 thought parked");
    EXPECT_EQ(catalogue.translate("today.parked", {{"count", 2.0}}), "2 thoughts parked");
    EXPECT_EQ(catalogue.translate("focus.phase.idle"), "");
    EXPECT_EQ(catalogue.translate("moments.nothing"), "moments.nothing");
    // Inserted values are not scanned again; unknown placeholders stay visible.
    EXPECT_EQ(catalogue.translate("t.echo", {{"x", std::string("{{y}}")}}), "a {{y}} b {{y}}");
    EXPECT_EQ(catalogue.translate("t.plain", {{"count", 2.5}}), "2.5 min");
    // A count given as text is not a number: no plural is chosen.
    EXPECT_EQ(catalogue.translate("today.parked", {{"count", std::string("1")}}), "today.parked");
}

TEST(Catalogue, ProgramCatalogueHasTheStartUpTexts) {
    EXPECT_EQ(tr("app.loading"), "Warming up the flamingo…");
    EXPECT_EQ(tr("app.reload"), "Reload");
    EXPECT_EQ(tr("session.lengthHoursMin", {{"h", 1.0}, {"m", 30.0}}), "1 h 30 min");
}
