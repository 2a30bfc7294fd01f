// The vocabulary of stage files: every word an object cell may hold, in the order the factory
// tests them, with where such an object belongs in a map. The factory (stage/factory.cpp)
// binds each word to its objects; the level tools read this list to check stage sources.
#pragma once

#include <string_view>

enum class Placement {
  Screen,       // a screen or menu object of a one-screen scene
  Heroine,      // the heroine (with her life display and timer)
  GroundEnemy,  // stands with its feet on the bottom of its cell's tile row (moles hide in it)
  AirEnemy,     // flies, hangs or hides; placed freely
  Lift,         // lifts and springboards
  Scenery,      // decorations and effects
  Exit,         // the map exit marker ("goar")
  Door,         // the door at the end of a stage
  Item,         // an item lying in the stage
  Story,        // props of the story scenes
};

struct FactoryWord {
  std::string_view word;
  Placement placement;
};

inline constexpr FactoryWord kFactoryWords[] = {
    {"title", Placement::Screen},      {"kikuo", Placement::Heroine},      {"kconf", Placement::Screen},
    {"entora", Placement::Screen},     {"over", Placement::Screen},        {"cong", Placement::Screen},
    {"staff", Placement::Screen},
    {"pink", Placement::GroundEnemy},  {"pink2", Placement::GroundEnemy},  {"haneo", Placement::GroundEnemy},
    {"haneo2", Placement::GroundEnemy}, {"haneo3", Placement::GroundEnemy}, {"burihu", Placement::GroundEnemy},
    {"burihu2", Placement::GroundEnemy}, {"goreo", Placement::GroundEnemy}, {"karasuy", Placement::AirEnemy},
    {"karasuus", Placement::AirEnemy}, {"karasumh", Placement::AirEnemy},  {"karasut", Placement::AirEnemy},
    {"kiss", Placement::GroundEnemy},  {"kiss2", Placement::GroundEnemy},  {"mogura", Placement::GroundEnemy},
    {"mogura2", Placement::GroundEnemy},  {"mogura3", Placement::GroundEnemy},   {"mogura4", Placement::GroundEnemy},
    {"mogura5", Placement::GroundEnemy},  {"rizen", Placement::GroundEnemy},  {"heru", Placement::GroundEnemy},
    {"hatot", Placement::AirEnemy},    {"hatoy", Placement::AirEnemy},     {"bozu", Placement::GroundEnemy},
    {"nokoud", Placement::AirEnemy},   {"nokolr", Placement::AirEnemy},    {"nokolr2", Placement::AirEnemy},
    {"nokot", Placement::AirEnemy},    {"nokolro", Placement::AirEnemy},   {"nokolr2o", Placement::AirEnemy},
    {"ueki", Placement::AirEnemy},     {"ueki2", Placement::AirEnemy},     {"omatu", Placement::AirEnemy},
    {"liftu", Placement::Lift},        {"lifts", Placement::Lift},         {"liftm", Placement::Lift},
    {"lifth", Placement::Lift},        {"liftkh", Placement::Lift},        {"liftkm", Placement::Lift},
    {"lifto", Placement::Lift},        {"mliftu", Placement::Lift},        {"mlifts", Placement::Lift},
    {"mliftm", Placement::Lift},       {"mlifth", Placement::Lift},        {"mliftkh", Placement::Lift},
    {"mliftkm", Placement::Lift},      {"mlifto", Placement::Lift},        {"lifthas", Placement::Lift},
    {"lifthash", Placement::Lift},     {"hliftm", Placement::Lift},        {"hlifth", Placement::Lift},
    {"hliftkh", Placement::Lift},      {"hliftkm", Placement::Lift},       {"jandai", Placement::Lift},
    {"konml", Placement::Scenery},     {"konul", Placement::Scenery},      {"konmlh", Placement::Scenery},
    {"konulh", Placement::Scenery},    {"konmr", Placement::Scenery},      {"konur", Placement::Scenery},
    {"konmrh", Placement::Scenery},    {"konurh", Placement::Scenery},     {"konnl", Placement::Scenery},
    {"konnlh", Placement::Scenery},    {"konnr", Placement::Scenery},      {"konnrh", Placement::Scenery},
    {"mizu", Placement::Scenery},      {"rhaikei", Placement::Scenery},    {"goar", Placement::Exit},
    {"goal1", Placement::Door},        {"goal2", Placement::Door},         {"goal3", Placement::Door},
    {"goal4", Placement::Door},        {"goal5", Placement::Door},         {"cos1", Placement::Item},
    {"cos2", Placement::Item},         {"cos3", Placement::Item},          {"cos4", Placement::Item},
    {"cos5", Placement::Item},         {"cos6", Placement::Item},          {"kusuri", Placement::Item},
    {"itiup", Placement::Item},        {"tyusya", Placement::Item},        {"randamu", Placement::Item},
    {"kyara1", Placement::Story},      {"kyara2", Placement::Story},       {"kyara3", Placement::Story},
    {"daihon1", Placement::Story},     {"daihon2", Placement::Story},      {"daihon3", Placement::Story},
    {"daihon4", Placement::Story},     {"daihon5", Placement::Story},      {"daihon6", Placement::Story},
    {"etubaki", Placement::Story},
};

// Words a map holds once: the heroine, and the background panels laid along the whole map. The
// loader skips a second one with a line on the log; the level validator refuses it.
inline constexpr std::string_view kOncePerMapWords[] = {"kikuo", "rhaikei"};
