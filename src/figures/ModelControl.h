#pragma once
// The owner of the figure models: the figures ("James" from the model folder "Male01", "Sally" from "Sally"),
// loaded on first use, the current figure and its current instance, and the low-poly marker model. The field
// state derives from it, so the field state's one instance owns the figures, and every caller reaches them
// through it. Most operations act on the current figure's current instance; the performers make theirs current
// (SetCurrentModel) before posing or drawing it.
//
// Loading a figure (NewCoreModel): on the first load the marker "data/LowPolyMarker.cfg"; then the parts
// "data/<folder>/ModelParts.cfg", the lower body "data/<folder>Bottom.cfg", the lower-body actions of
// "data/LowerBody", the upper body "data/<folder>Top.cfg", the accessory and equipment meshes and animations, the
// base materials and the default uniform; then both core models are scaled by 0.0033 (the kit is in centimetres,
// the field in units of ten feet). A figure that fails at any step is dropped whole and no figure stays current.

#include "figures/CallyModel.h"
#include "figures/MapTexture.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <array>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class ModelGroup;
class ModelSetInstance;
class UniformPart;

namespace qvt::figures {

// The lower-body cycle weights of a motion code at a blend ratio within its speed band and an angle (degrees,
// 0 to 360) between facing and travel: w0 = 1 - r and w1 = r; the crab codes add w2 = 1 - r and w3 = r and
// scale one pair by their quadrant's factor of the angle.
std::array<float, 4> MotionBlendWeights(int motionCode, float ratio, float angle);

} // namespace qvt::figures

class ModelControl {
public:
    static constexpr float kFigureScale = 0.0033f;

    ModelControl();
    virtual ~ModelControl();
    // The figure owner made last of those alive (the field state, in the program); null when there is none. The
    // drum sets and flags put their materials on its figures.
    static ModelControl* GetFigureOwner();
    ModelControl(const ModelControl&) = delete;
    ModelControl& operator=(const ModelControl&) = delete;

    // ---- Figures ----------------------------------------------------------------------------------------------
    // The figure of that name (case-sensitive), loaded first when needed; null for a name without description
    // or a figure that does not load.
    ModelGroup* GetModelGroup(const wxString& figureName);
    bool HasModelGroup(const wxString& figureName) const;
    ModelGroup* NewCoreModel(const wxString& figureName);
    int GetNumberOfModels() const { return static_cast<int>(m_models.size()); }
    // Makes that figure and instance current; logs "ModelControl::SetCurrentModel Model '%s' doesn't exist" and
    // leaves no figure current for a name without figure.
    bool SetCurrentModel(const wxString& figureName, int instanceIndex);
    // A new instance of the named figure (of the first loaded figure when there is none of that name), made
    // current; its index, or -1 when no figure exists.
    int NewModelSetInstance(const wxString& figureName);
    ModelGroup* GetCurrentModelGroup() const { return m_current; }
    ModelSetInstance* GetCurrentModelSetInstance() const;
    // The current instance belongs to the owner; every instance of the owner, of any figure, is freed
    // (ModelGroup::ReleaseInstancesOf).
    void SetCurrentInstanceOwner(const void* owner);
    void ReleaseInstancesOf(const void* owner);
    std::vector<UniformPart>* GetUniformParts();
    UniformPart* GetUniformPartByName(const wxString& name);
    UniformPart* GetUniformPartByMesh(const wxString& mesh);
    CalCoreModel* GetMarkerCoreModel() const { return m_markerCore.get(); }

    // ---- Posing and animation of the current instance -----------------------------------------------------
    void SetMotionBlend(int motionCode, float ratio, float delay, float angle);
    bool SetAnimationLower(const wxString& animationName, float delay);
    void SetInstrumentPose(int pose, float delay);
    void PlayEquipmentAnimation(const wxString& animationName, float delay);
    void SetAnimationTime(float seconds);
    // The time factor of both body halves' mixers (playback scales the figures' steps to the tempo).
    void SetAnimationTimeFactor(float factor);
    // 912 the upper body, 913 the lower body, 15 both.
    void UpdateAnimation(float seconds, int bodyHalf);
    // The current instance is drawn far off (as the simple figure) or in detail (ModelSetInstance::distant), and
    // in detail in the lighter form or in full (ModelSetInstance::lighter).
    void SetCurrentInstanceForm(bool distant, bool lighter);

    // ---- Equipment --------------------------------------------------------------------------------------------
    // Loads the item's material on its first use and puts the item on the current instance.
    void SetEquipment(const wxString& item);
    // For "James" the drum set (from the drum-set list), for "Sally" the flag (from the flag list) of that name
    // goes on the current figure's current instance; nothing when there is none, or for another figure name.
    void SetEquipmentTexture(const wxString& figureName, const wxString& textureName);

    // ---- Uniforms ---------------------------------------------------------------------------------------------
    // The figure's instance wears the uniform of that name, loaded from its profile on first use. A name that is
    // no uniform of the figure is reported once, not at every draw. False when the instance wears none of it.
    bool SetUniformByName(const wxString& figureName, int instanceIndex, const wxString& uniformName);

    // The diffuse colour of the jacket (thread 100) the current instance wears: its uniform's, else the figure's
    // own; false without an instance or a jacket material.
    bool GetCurrentUniformColour(wxColour& colour) const;

    // ---- Drawing ----------------------------------------------------------------------------------------------
    void RenderCurrentModelBottom(bool lighting);
    void RenderCurrentModelTop(bool lighting);
    // Renders the current instance's upper body (912) or lower body (any other code).
    void RenderCurrentModelPart(int bodyHalf, bool lighting);
    void RenderMarker();
    // The marker model's triangles as CallyModel::CollectForm gives them; far, its low-poly form for figures
    // drawn a few pixels tall (the marker itself where that did not load). False without a marker.
    bool GetMarkerForm(std::vector<float>& vertices, std::vector<unsigned int>& indices, bool far = false);

protected:
    // What an equipment item needs of the equipment list: its material file ("data/Male01/trumpet_material.xrf");
    // empty when the list has no such item. The field state answers from its list.
    virtual wxString GetEquipmentMaterialPath(const wxString& item) const;

private:
    void LoadMarker();

    ModelGroup* m_current = nullptr;
    std::vector<std::unique_ptr<ModelGroup>> m_models;
    std::vector<std::pair<wxString, wxString>> m_descriptions;
    // Figures whose files did not load; they are not tried again.
    std::set<wxString> m_failedFigures;
    // "<figure>/<uniform>" of the uniforms asked for that do not exist, reported once each.
    std::set<wxString> m_missingUniforms;
    qvt::figures::CoreModelPtr m_markerCore;
    std::unique_ptr<qvt::figures::CallyMale> m_marker;
    // The marker's low-poly form (LowPolyMarkerFar.cfg), loaded with it.
    qvt::figures::CoreModelPtr m_farMarkerCore;
    std::unique_ptr<qvt::figures::CallyMale> m_farMarker;
    bool m_firstLoad = true;
};
