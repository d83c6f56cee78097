#pragma once
// The six pages of the new-drill wizard, in chain order.

#include <vector>

class Wizard;
class wxWizardPageSimple;

namespace qvt::wizard {

std::vector<wxWizardPageSimple*> CreatePages(Wizard& wizard);

}  // namespace qvt::wizard
