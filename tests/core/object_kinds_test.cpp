// Every object knows its kind. Contacts, the teardown, the lifts she boards and the trace's enemy
// list decide by it, so an object the factory makes without one is silently left out of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/factory.h"
#include "stage/factory_words.h"
#include "story/story_fixture.h"

namespace {

class ObjectKinds : public GameTables {
 protected:
  // The kinds of everything one word makes, in list order.
  std::vector<ObjKind> kindsOf(std::string_view word) {
    objList.clear();
    player = nullptr;
    createObjects(std::string(word), 256, 320);
    std::vector<ObjKind> kinds;
    objList.forEach([&](C_obj* o) { kinds.push_back(o->objKind()); });
    return kinds;
  }
};

}  // namespace

TEST_F(ObjectKinds, EveryWordOfTheVocabularyMakesObjectsOfAKnownKind) {
  for (const FactoryWord& w : kFactoryWords) {
    const std::vector<ObjKind> kinds = kindsOf(w.word);
    EXPECT_FALSE(kinds.empty()) << w.word;
    for (ObjKind k : kinds) EXPECT_NE(k, ObjKind::Other) << w.word;
  }
}

TEST_F(ObjectKinds, EachWordsObjectsCarryTheKindsTheOthersAskFor) {
  struct Case {
    const char* word;
    std::vector<ObjKind> kinds;  // in list order: each word's objects are added at the front
  };
  const Case cases[] = {
      {"kikuo", {ObjKind::StageTimer, ObjKind::LifeGauge, ObjKind::Heroine}},
      {"pink", {ObjKind::Enemy}},
      {"omatu", {ObjKind::Enemy}},
      {"jandai", {ObjKind::Springboard, ObjKind::Lift}},  // the board, then the pad it stands on
      {"hliftkh", {ObjKind::Effect, ObjKind::Lift}},
      {"goar", {ObjKind::Door}},
      {"goal3", {ObjKind::Door}},
      {"kusuri", {ObjKind::Item}},
      {"kyara1", {ObjKind::StoryPiece}},
      {"daihon2", {ObjKind::StoryPiece}},
      {"over", {ObjKind::StoryPiece, ObjKind::Screen}},
  };
  for (const Case& c : cases) EXPECT_EQ(kindsOf(c.word), c.kinds) << c.word;
}
