#pragma once
// The content every crash run starts from: a few projects with tasks, habits of
// both kinds, parked thoughts and one-off tasks, with texts no action reuses.

#include "storage/sample_data.h"

namespace qm::crash {

SampleData crashSample();

} // namespace qm::crash
