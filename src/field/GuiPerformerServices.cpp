#include "field/GuiPerformerServices.h"

#include "field/Gui.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"

namespace qvt::field {

namespace {

class GuiPerformerServices : public PerformerServices {
public:
    int NewModelSetInstance(const wxString& model) override
    {
        return Gui::HasInstance() ? Gui::GetInstance()->NewModelSetInstance(model) : -1;
    }
    void SetMotionBlend(int motionCode, float blendRatio, float transitionTime, float facingDifference) override
    {
        if (Gui::HasInstance())
            Gui::GetInstance()->SetMotionBlend(motionCode, blendRatio, transitionTime, facingDifference);
    }
    void UpdateCurrentModelAnimation(float time, float steps) override
    {
        if (Gui::HasInstance())
            Gui::GetInstance()->UpdateCurrentModelAnimation(time, static_cast<int>(steps));
    }
    wxBitmap CreatePerformerMarkerBitmap(const wxString& marker, const wxColour& colour) override
    {
        return Gui::HasInstance() ? Gui::GetInstance()->CreatePerformerMarkerBitmap(marker, colour) : wxNullBitmap;
    }
    // The performer list deletes the instance and lowers the indexes of the performers after it.
    void DeleteCallyModel(const std::string& performerNumber) override
    {
        if (DrillSetListSingleton::PerformerLink* performers = DrillSetListSingleton::GetInstance()->GetPerformerLink())
            performers->DeleteCallyModel(performerNumber);
    }
};

} // namespace

void InstallGuiPerformerServices()
{
    static GuiPerformerServices services;
    if (!PerformerServices::Installed())
        PerformerServices::Install(&services);
}

} // namespace qvt::field
