/*
 * Builds one fixed data set with no clock or random input, so runs that start from it begin with
 * the same content.
 */
#include "crash/harness/sample_day.h"

namespace qm::crash {

SampleData crashSample() {
    // The entries differ on purpose in what they fill in: Band has a next step but no tasks, and
    // Lunch walk is the one habit with a fixed time. Fields not named here keep the defaults of
    // their types.
    return SampleData{
        .projects = {{{.name = "Thesis", .colour = "#FF6B61", .icon = "📚"},
                      {"Draft the outline", "Read two papers", "Fix the figures"}},
                     {{.name = "Garden", .colour = "#4CAF7D", .rotationWeight = 2},
                      {"Order seeds", "Mend the fence"}},
                     {{.name = "Band", .colour = "#5B8DEF", .nextStep = "Tune the bass"}, {}}},
        .habits =
            {{.name = "Stretch",
              .fullVersion = "Ten minutes",
              .tinyVersion = "One pose",
              .defaultMinutes = 5},
             {.name = "Walk", .defaultMinutes = 10, .category = "move"},
             {.name = "Lunch walk", .type = "fixed", .fixedTime = "13:00", .defaultMinutes = 15}},
        .parking = {"Call the dentist", "Idea for the chorus", "Check the gutter"},
        .tasks = {{.title = "Renew the passport", .urgency = "today"},
                  {.title = "Return the library books", .size = "block"},
                  {.title = "Pay the electricity bill", .urgency = "later"}},
    };
}

} // namespace qm::crash
