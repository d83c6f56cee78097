// The list's questions about uniforms answered by the figures of the field state, while no other answer is
// installed and the field state exists.

#include "performerlist/PerformerListSingleton.h"

#include "field/Gui.h"
#include "figures/ModelGroup.h"

namespace {

// Holds no state: both queries look the figure up afresh, so no figure pointer outlives a call.
// The output string is written only when the result is Found; on NoModelGroup or NoUniform the
// caller's text stays as it was.
class FigureUniforms : public PerformerListUniforms {
public:
    Result FindUniformByName(const wxString& modelType, const wxString& uniformName, wxString& fileName) override
    {
        ModelGroup* figure = Figure(modelType);
        if (!figure)
            return Result::NoModelGroup;
        const Uniform* uniform = figure->GetUniformByName(uniformName);
        if (!uniform)
            return Result::NoUniform;
        fileName = uniform->GetFileName();
        return Result::Found;
    }
    Result FindUniformByFileName(const wxString& modelType, const wxString& fileName, wxString& uniformName) override
    {
        ModelGroup* figure = Figure(modelType);
        if (!figure)
            return Result::NoModelGroup;
        const Uniform* uniform = figure->GetUniformByFileName(fileName);
        if (!uniform)
            return Result::NoUniform;
        uniformName = uniform->GetName();
        return Result::Found;
    }

private:
    // May return null, either because there is no field state or because it has no such group;
    // both queries report the two cases alike as NoModelGroup.
    static ModelGroup* Figure(const wxString& modelType)
    {
        return Gui::HasInstance() ? Gui::GetInstance()->GetModelGroup(modelType) : nullptr;
    }
};

} // namespace

PerformerListUniforms* PerformerListUniforms::FigureAnswers()
{
    // One static object serves every caller, who must not delete it. The field state is checked
    // again at each call, so a null answer now may be followed by a valid one later.
    static FigureUniforms answers;
    return Gui::HasInstance() ? &answers : nullptr;
}
