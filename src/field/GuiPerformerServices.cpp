/*
 * Passes the performers' requests on to the Gui, which is looked up afresh for each request
 * instead of being stored. With no Gui, a request does nothing or returns a value that means
 * failure: -1, false or wxNullBitmap. Calls such as RenderCurrentModel name no model and so depend
 * on the selection the Gui already holds, which makes SetCurrentModel the call to make, and check,
 * first. Deleting a model is the exception: it goes through the drill set list.
 */
#include "field/GuiPerformerServices.h"

#include "field/Gui.h"
#include "performers/Performer.h"
#include "sets/DrillSetListSingleton.h"

namespace qvt::field {

namespace {

// Has no data members, so one object can serve successive Gui instances.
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
        // The cast drops the fraction: 3.9 steps are passed on as 3.
        if (Gui::HasInstance())
            Gui::GetInstance()->UpdateCurrentModelAnimation(time, static_cast<int>(steps));
    }
    wxBitmap CreatePerformerMarkerBitmap(const wxString& marker, const wxColour& colour) override
    {
        // wxNullBitmap is not a usable bitmap (IsOk() is false), unlike the blank 64 by 64 one the
        // Gui returns when it finds no marker.
        return Gui::HasInstance() ? Gui::GetInstance()->CreatePerformerMarkerBitmap(marker, colour) : wxNullBitmap;
    }
    // The performer list deletes the instance and lowers the indexes of the performers after it.
    void DeleteCallyModel(const std::string& performerNumber) override
    {
        // Needs no Gui, only the performer link; without one the request is dropped.
        if (DrillSetListSingleton::PerformerLink* performers = DrillSetListSingleton::GetInstance()->GetPerformerLink())
            performers->DeleteCallyModel(performerNumber);
    }

    bool SetCurrentModel(const wxString& model, int instanceIndex) override
    {
        // True needs both a successful selection and a current instance afterwards. The instance
        // is asked for only once the selection has succeeded.
        return Gui::HasInstance() && Gui::GetInstance()->SetCurrentModel(model, instanceIndex) &&
               Gui::GetInstance()->GetCurrentModelSetInstance();
    }
    void SetCurrentModelEquipment(const wxString& model, int instanceIndex, int equipmentId) override
    {
        if (Gui::HasInstance())
            Gui::GetInstance()->SetCurrentModelEquipment(model, instanceIndex, equipmentId);
    }
    void SetCurrentModelEquipmentTexture(const wxString& model, int instanceIndex, const wxString& texture) override
    {
        if (Gui::HasInstance())
            Gui::GetInstance()->SetCurrentModelEquipmentTexture(model, instanceIndex, texture);
    }
    bool SetAnimationLower(const wxString& name, float delay) override
    {
        return Gui::HasInstance() && Gui::GetInstance()->SetAnimationLower(name, delay);
    }
    void SetInstrumentPose(int pose, float delay) override
    {
        if (Gui::HasInstance())
            Gui::GetInstance()->SetInstrumentPose(pose, delay);
    }
    void PlayEquipmentAnimation(const wxString& name, float delay) override
    {
        if (Gui::HasInstance())
            Gui::GetInstance()->PlayEquipmentAnimation(name, delay);
    }
    void SetUniformByName(const wxString& model, int instanceIndex, const wxString& uniform) override
    {
        if (Gui::HasInstance())
            Gui::GetInstance()->SetUniformByName(model, instanceIndex, uniform);
    }
    bool GetBodyRoots(VECTOR3& lower, VECTOR3& upper) override
    {
        // With no Gui, lower and upper keep the caller's values, so they may be used only after a
        // true result.
        return Gui::HasInstance() && Gui::GetInstance()->GetCurrentBodyRoots(lower, upper);
    }
    void RenderCurrentModel(int part) override
    {
        if (Gui::HasInstance())
            Gui::GetInstance()->RenderCurrentModel(part);
    }
    void DrawMarkerModel(const wxColour& colour) override
    {
        if (Gui::HasInstance())
            Gui::GetInstance()->DrawMarkerModelInColour(colour);
    }
    bool GetCurrentFigureColour(wxColour& colour) override
    {
        return Gui::HasInstance() && Gui::GetInstance()->GetCurrentUniformColour(colour);
    }
    // The owner is an untyped pointer that serves as a tag; ReleaseModelInstances takes the same
    // kind of pointer to say whose instances to release.
    void SetNewInstanceOwner(const void* owner) override
    {
        if (Gui::HasInstance())
            Gui::GetInstance()->SetCurrentInstanceOwner(owner);
    }
    void ReleaseModelInstances(const void* owner) override
    {
        if (Gui::HasInstance())
            Gui::GetInstance()->ReleaseInstancesOf(owner);
    }
    void SetCurrentFigureForm(qvt::performers::FigureForm form) override
    {
        // The form becomes two flags that can't both be set: Simple gives true, false; Lighter
        // gives false, true; other forms give false, false.
        if (Gui::HasInstance())
            Gui::GetInstance()->SetCurrentInstanceForm(form == qvt::performers::FigureForm::Simple,
                                                       form == qvt::performers::FigureForm::Lighter);
    }
    void DrawEquipmentIcon(int equipmentId) override
    {
        if (Gui::HasInstance())
            Gui::GetInstance()->DrawEquipmentTexture(equipmentId);
    }
};

} // namespace

void InstallGuiPerformerServices()
{
    // Static, because Install receives the object's address and performers go on using it; it
    // lives until the program ends.
    static GuiPerformerServices services;
    if (!PerformerServices::Installed())
        PerformerServices::Install(&services);
}

} // namespace qvt::field
