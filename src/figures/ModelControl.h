#pragma once
// The owner of the figure models: the list of figures, the current figure and instance, and the low-poly
// marker model. The field state derives from it, so the same object owns the figures.
//
// Only the least of it exists so far: the list is empty until the figure models are loaded, so every call
// answers "no figure" (and logs where the callers expect a log line).

#include <wx/string.h>

#include <vector>

class ModelGroup;
class ModelSetInstance;

class ModelControl {
public:
    ModelControl();
    virtual ~ModelControl();

    ModelControl(const ModelControl&) = delete;
    ModelControl& operator=(const ModelControl&) = delete;

    int GetNumberOfModels() const { return static_cast<int>(m_models.size()); }

    // Makes that figure the first figure when no figure has the name, creates a new instance on it and answers
    // the instance's index; -1 when there is no figure at all.
    int NewModelSetInstance(const wxString& figureName);
    // The current figure instance; null when there is none.
    ModelSetInstance* GetCurrentModelSetInstance() const { return m_currentInstance; }
    // Makes the figure and instance current; logs "Model '%s' doesn't exist" for a name no figure has.
    bool SetCurrentModel(const wxString& figureName, int instanceIndex);
    // Puts an equipment item on the current instance (nothing without one).
    void SetEquipment(const wxString& equipmentName);
    // For "James" the drum set, for "Sally" the flag of that name, when one exists; otherwise nothing.
    void SetEquipmentTexture(const wxString& figureName, const wxString& textureName);
    // Renders the marker model at the current GL origin (nothing without a loaded marker model).
    void RenderMarker();
    // The time factor of both body halves' animation mixers of the current instance.
    void SetAnimationTimeFactor(float factor);
    // Advances the current instance's animation: part 912 the upper body, 913 the lower body, 15 both.
    void UpdateAnimation(float seconds, int part);
    // Renders the current instance's upper body (912) or lower body (any other part), lit or not.
    void RenderCurrentModelPart(int part, bool lit);

protected:
    std::vector<ModelGroup*> m_models;  // not owned yet: the figure models fill and own this list
    ModelGroup* m_currentModel = nullptr;
    ModelSetInstance* m_currentInstance = nullptr;
};
