#pragma once
// The field state's holder of the scenery around the 3D field: stands, stadium and indoor arena, each created (with
// its model) at its first draw and kept for the run. A custom canvas shows the arena; a standard field the stands
// or the stadium by the venue setting. Only the set shown is made: reading a model takes a good part of a second
// under a software renderer, and most runs show one venue.

#include <functional>
#include <memory>

class GlobalSettings;
class PropStadium;
class PropStands;
class PropUDArena;
class ViewCamera;

class VenueProps {
public:
    VenueProps(GlobalSettings* settings, std::function<const ViewCamera*()> camera);
    ~VenueProps();
    VenueProps(const VenueProps&) = delete;
    VenueProps& operator=(const VenueProps&) = delete;

    // Creates whichever set does not exist yet, in the order stands, stadium, arena; the stands are drawn once
    // right away (with a GL context) so that they build their GL data.
    void CreateProps();
    // The arena on a custom canvas; otherwise, with the alpha test at 0.7, the stands (venue 1) or the stadium
    // (venue 2).
    void Draw(int renderMode, bool customCanvas);

    // Whether any set was made.
    bool HasProps() const { return m_stands || m_stadium || m_arena; }
    PropUDArena* GetArena() const { return m_arena.get(); }

private:
    GlobalSettings* m_settings;
    std::function<const ViewCamera*()> m_camera;
    std::shared_ptr<PropStands> m_stands;
    std::shared_ptr<PropStadium> m_stadium;
    std::shared_ptr<PropUDArena> m_arena;
};
