/*
 * Builds the wizard's pages as one list whose order is the order of the steps, start page first.
 */
#include "wizard/WizardPages.h"

#include "wizard/WizardCanvasSize.h"
#include "wizard/WizardPerformerSections.h"
#include "wizard/WizardProductionInfo.h"
#include "wizard/WizardProductionSegments.h"
#include "wizard/WizardStart.h"
#include "wizard/WizardWardrobe.h"
#include "wizard/Wizard.h"

namespace qvt::wizard {

std::vector<wxWizardPageSimple*> CreatePages(Wizard& wizard)
{
    // Each page gets the wizard as its window parent, so the list only borrows the pointers.
    return {new WizardStart(&wizard),          new WizardProductionInfo(&wizard),
            new WizardProductionSegments(&wizard), new WizardPerformerSections(&wizard),
            new WizardWardrobe(&wizard),       new WizardCanvasSize(&wizard)};
}

}  // namespace qvt::wizard
