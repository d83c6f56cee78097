#pragma once
// What the figures carry: the one table of equipment items from which the equipment list
// ("bitmaps/Equipment/Equipment.cfg"), the figures' parts tables, the item meshes, materials and poses are all
// written, so that ids, names and files always agree.

#include "Body.h"
#include "CalFiles.h"
#include "Rigs.h"

#include <string>
#include <vector>

namespace kit {

enum class Carry {
    Horn,        // bell forward, held at the lips (trumpet, flugel, mellophone, baritone)
    Trombone,
    Tuba,        // on the left shoulder
    Sousaphone,  // round the body, bell above the head
    Clarinet,    // straight reed, down and forward from the lips
    Saxophone,
    Flute,       // across, to the figure's right
    Snare,
    Tenors,
    Bass,
    Cymbals,
    Flag,
    Rifle,
    Saber,
};

struct Item {
    int id;
    std::string name;
    std::string root1, root2;   // the performer panels' tree
    double iconWidth, iconHeight;  // field units
    Carry carry;
    double size;   // the item's main measure (length, bell, drum diameter in inches)
    Material material;
};

// Every item, James's (ids below 2000) before Sally's.
const std::vector<Item>& Items();

inline Figure Carrier(const Item& item)
{
    return item.id < 2000 ? Figure::James : Figure::Sally;
}

// One animation of an item: its entry name, file and whether it loops.
struct ItemAnimation {
    std::string name;
    std::string file;
    bool repeat;
    double fadeIn;
    Animation animation;
};

struct ItemModel {
    std::vector<std::pair<std::string, Mesh>> meshes;  // file name and mesh, in loading order
    std::vector<ItemAnimation> animations;
};

ItemModel BuildItem(const Item& item);

// The standing pose of an empty-handed upper body (core animation 0 of each upper body).
Animation StandingUpper(const UpperRig& rig);
// What a figure carries for "no item": a speck at the hand's grip on the given material thread.
Mesh EmptyHandsMesh(const UpperRig& rig, int thread);

} // namespace kit
