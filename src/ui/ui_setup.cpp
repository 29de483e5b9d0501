#include "ui/ui_setup.h"

namespace qm {

void initialiseUi() {}

} // namespace qm
