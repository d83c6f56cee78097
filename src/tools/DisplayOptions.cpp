/*
 * Describes the display options as data: groups of on/off switches or of exclusive choices, each
 * with functions that read and write the global settings. MakeGroups joins the general groups with
 * those ViewSection builds for each view kind, and DisplayGroups keeps the result for the life of
 * the program. The list holds no option values, so whoever shows it gets the current ones by
 * calling the getters. Labels are only marked for translation and stay in the source language
 * here.
 */
#include "tools/DisplayOptions.h"

#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"

namespace qvt::tools {

namespace {

// Fetched at each use, so the long-lived functions below hold no pointer to the settings.
GlobalSettings& Settings()
{
    return *GlobalSettings::GetInstance();
}

// A switch of all views, held by the settings themselves.
DisplaySwitch Global(const char* label, bool (GlobalSettings::*get)() const, void (GlobalSettings::*set)(bool))
{
    // The member function pointers are captured by value and applied when called. The label is
    // kept as a plain pointer, so it has to outlive the list, as a string literal does.
    return {label, [get] { return (Settings().*get)(); }, [set](bool on) { (Settings().*set)(on); }};
}

// A switch of the display settings of a view kind, fetched at each use.
DisplaySwitch OfView(int index, const char* label, bool (DisplaySettings::*get)() const,
                     void (DisplaySettings::*set)(bool))
{
    // Captures the index, not the DisplaySettings pointer, so a record replaced later is still the
    // one read and written.
    return {label, [index, get] { return (Settings().GetDisplaySettings(index)->*get)(); },
            [index, set](bool on) { (Settings().GetDisplaySettings(index)->*set)(on); }};
}

// The two numbers count differently: section is the place in DisplaySectionTitles, index the
// settings record. Section 0 has no record of its own, so section 1 goes with index 0 and section
// 2 with index 1.
std::vector<DisplayGroup> ViewSection(int section, int index)
{
    // A choice group leaves the switch list empty and has one getter and one setter for the whole
    // group, which exchange the code of the chosen entry.
    DisplayGroup style{section, wxTRANSLATE("Performer Style:"), {},
                       {{PERFORMER_STYLE_FULL, wxTRANSLATE("Full Performer")},
                        {PERFORMER_STYLE_SIMPLE_3D, wxTRANSLATE("Simple 3D")},
                        {PERFORMER_STYLE_2D_MARQUEE, wxTRANSLATE("2D Marquee")}},
                       [index] { return Settings().GetDisplaySettings(index)->GetPerformerStyle(); },
                       [index](int code) { Settings().GetDisplaySettings(index)->SetPerformerStyle(code); }};
    DisplayGroup canvas{section, wxTRANSLATE("Canvas Texture:"), {},
                        {{CANVAS_TEXTURE_FIELD, wxTRANSLATE("Field / Floor")},
                         {CANVAS_TEXTURE_PAPER, wxTRANSLATE("Paper")}},
                        [index] { return Settings().GetDisplaySettings(index)->GetCanvasTexture(); },
                        [index](int code) { Settings().GetDisplaySettings(index)->SetCanvasTexture(code); }};
    using D = DisplaySettings;
    // The reverse of the two groups above: switches only, with the choices, getter and setter left
    // empty, so the group's own functions must not be called.
    DisplayGroup shown{section,
                       wxTRANSLATE("Display:"),
                       {OfView(index, wxTRANSLATE("Grid"), &D::GetShowGrid, &D::SetShowGrid),
                        OfView(index, wxTRANSLATE("Groups"), &D::GetShowGroups, &D::SetShowGroups),
                        OfView(index, wxTRANSLATE("Labels"), &D::GetShowLabels, &D::SetShowLabels),
                        OfView(index, wxTRANSLATE("Forms"), &D::GetShowForms, &D::SetShowForms),
                        OfView(index, wxTRANSLATE("Paths From"), &D::GetShowPathsFrom, &D::SetShowPathsFrom),
                        OfView(index, wxTRANSLATE("Paths To"), &D::GetShowPathsTo, &D::SetShowPathsTo),
                        OfView(index, wxTRANSLATE("All Paths"), &D::GetShowAllPaths, &D::SetShowAllPaths),
                        OfView(index, wxTRANSLATE("Scenery (Stands)"), &D::GetShowScenery, &D::SetShowScenery)},
                       {},
                       {},
                       {}};
    return {style, canvas, shown};
}

std::vector<DisplayGroup> MakeGroups()
{
    using G = GlobalSettings;
    // Both groups carry section 0 and so belong under the first title.
    std::vector<DisplayGroup> groups = {
        {0,
         wxTRANSLATE("Enable:"),
         {Global(wxTRANSLATE("Animation"), &G::GetAnimationEnabled, &G::SetAnimationEnabled),
          // The record of the view shown, the drill page's included.
          {wxTRANSLATE("Canvas Textures"), [] { return Settings().GetCanvasTexturesEnabled(); },
           [](bool on) { Settings().SetCanvasTexturesEnabled(on); }},
          Global(wxTRANSLATE("Performer Textures"), &G::GetPerformerTexturesEnabled, &G::SetPerformerTexturesEnabled),
          Global(wxTRANSLATE("Flag Textures"), &G::GetFlagTexturesEnabled, &G::SetFlagTexturesEnabled),
          Global(wxTRANSLATE("Prop Textures"), &G::GetPropTexturesEnabled, &G::SetPropTexturesEnabled)},
         {},
         {},
         {}},
        {0,
         wxTRANSLATE("Display Stands or Stadium:"),
         {},
         {{VENUE_STANDS, wxTRANSLATE("Stands")}, {VENUE_STADIUM, wxTRANSLATE("Stadium")}},
         // Any value but stands shows as the stadium.
         [] { return Settings().GetVenueType() == VENUE_STANDS ? VENUE_STANDS : VENUE_STADIUM; },
         [](int code) { Settings().SetVenueType(code); }},
    };
    // Three groups are added for each view kind, which makes eight in all: two general ones, three
    // for 2D and three for 3D.
    for (const DisplayGroup& group : ViewSection(1, 0))
        groups.push_back(group);
    for (const DisplayGroup& group : ViewSection(2, 1))
        groups.push_back(group);
    return groups;
}

}  // namespace

const std::vector<const char*>& DisplaySectionTitles()
{
    // The order is fixed by the section numbers given in MakeGroups: 0, 1 and 2 index this list,
    // so moving a title means renumbering its groups.
    static const std::vector<const char*> titles = {wxTRANSLATE("Performance"), wxTRANSLATE("2D View Config"),
                                                    wxTRANSLATE("3D View Config")};
    return titles;
}

const std::vector<DisplayGroup>& DisplayGroups()
{
    // Built once, at the first call. The returned reference stays valid, and later changes to the
    // settings need no rebuild.
    static const std::vector<DisplayGroup> groups = MakeGroups();
    return groups;
}

}  // namespace qvt::tools
