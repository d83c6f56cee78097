#include "field/GuiPerformerServices.h"

#include "field/Gui.h"
#include "performers/Performer.h"

namespace qvt::field {

namespace {

class GuiPerformerServices : public PerformerServices {
public:
    int NewModelSetInstance(const wxString& model) override
    {
        return Gui::HasInstance() ? Gui::GetInstance()->NewModelSetInstance(model) : -1;
    }
    // The figures' animation mixers come with the figure models; until then a figure has no motion to blend.
    void SetMotionBlend(int, float, float, float) override {}
    void UpdateCurrentModelAnimation(float time, float steps) override
    {
        if (Gui::HasInstance())
            Gui::GetInstance()->UpdateCurrentModelAnimation(time, static_cast<int>(steps));
    }
    wxBitmap CreatePerformerMarkerBitmap(const wxString& marker, const wxColour& colour) override
    {
        return Gui::HasInstance() ? Gui::GetInstance()->CreatePerformerMarkerBitmap(marker, colour) : wxNullBitmap;
    }
    // A figure instance will be deleted by the figure models that own it; until they keep instance lists there
    // is no instance to delete and no index to lower.
    void DeleteCallyModel(const std::string&) override {}
};

} // namespace

void InstallGuiPerformerServices()
{
    static GuiPerformerServices services;
    if (!PerformerServices::Installed())
        PerformerServices::Install(&services);
}

} // namespace qvt::field
