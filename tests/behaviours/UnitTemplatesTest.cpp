// The unit templates: each type with a behaviour builds its class, look, sound source and team marker.
#include <gtest/gtest.h>

#include <string>

#include "behaviours/CommandoAI.h"
#include "behaviours/MachinegunAI.h"
#include "behaviours/MinigunAI.h"
#include "behaviours/ShotgunAI.h"
#include "behaviours/SoldierAI.h"
#include "behaviours/UnitTemplates.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/SpriteRenderer.h"
#include "BehaviourFixture.h"

using namespace behaviourtest;

namespace {

// Builds one unit per template and team through the fixture's grid and checks the behaviour class,
// sprite, audio source, animator and team marker that come with it. The table pairs a unit type
// with its sprite slug and a class check. The second test takes the table's length as the expected
// number of types with a behaviour, so a type that gains one needs a row here. The last test
// follows a turn from computing to playing to see when the attack animation is triggered.
struct TemplateCase {
    U type;
    const char* slug;  // the art's name
    bool (*isBehaviour)(Unit*);
};

// A function template, so a table row can hold a plain function pointer to the check for its
// class. The cast also succeeds for classes derived from T.
template <class T>
bool Is(Unit* u) {
    return dynamic_cast<T*>(u) != nullptr;
}

// The riot shield shares ShotgunAI with the shotgun and differs from it here only in its art.
const TemplateCase kTemplates[] = {
    {U::SOLDIER, "soldier", &Is<SoldierAI>},          {U::SHOTGUN, "shotgun", &Is<ShotgunAI>},
    {U::RIOTSHIELD, "riotshield", &Is<ShotgunAI>},    {U::COMMANDO, "commando", &Is<CommandoAI>},
    {U::MACHINEGUN, "machinegun", &Is<MachinegunAI>}, {U::MINIGUN, "minigun", &Is<MinigunAI>},
};

class UnitTemplatesTest : public BehaviourFixture {};

}  // namespace

TEST_F(UnitTemplatesTest, EachTemplateBuildsItsBehaviourLookAndMarker) {
    int row = 0;
    for (const auto& c : kTemplates) {
        for (int team : {Unit::TEAM_ALLY, Unit::TEAM_ENEMY}) {
            SCOPED_TRACE(std::string(c.slug) + (team == Unit::TEAM_ALLY ? " ally" : " enemy"));
            EXPECT_TRUE(HasBehaviour(c.type));
            // Allies stand at x 1 and enemies at x 13, and the row grows with each template, so
            // the units, which all stay in the same world, never share a cell.
            Unit* u = Grid().AddUnit(c.type, team, {team == Unit::TEAM_ALLY ? 1 : 13, row});
            ASSERT_NE(u, nullptr);
            world->RunStarts();
            EXPECT_TRUE(c.isBehaviour(u));
            EXPECT_EQ(u->GetUnitType(), c.type);
            EXPECT_EQ(u->GetHealth(), u->GetMaxHealth());
            EXPECT_NE(u->GetAudioSource(), nullptr);
            auto* look = u->gameObject()->GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(look, nullptr);
            ASSERT_NE(look->sprite, nullptr);
            // Both teams load the "-ally" art. An enemy is told apart by the mirrored sprite
            // checked next and by its marker.
            EXPECT_EQ(look->sprite->path, std::string("Sprites/units/") + c.slug + "-ally");
            EXPECT_EQ(look->flipX, team == Unit::TEAM_ENEMY);
            EXPECT_EQ(u->GetSpriteRenderer(), look);
            auto* animator = u->gameObject()->GetComponent<engine::Animator>();
            ASSERT_NE(animator, nullptr);
            EXPECT_NE(animator->controller(), nullptr);

            engine::Transform* marker = u->transform().Find("TeamMarker");
            ASSERT_NE(marker, nullptr);
            EXPECT_FLOAT_EQ(marker->localPosition.x, 0.0f);
            EXPECT_FLOAT_EQ(marker->localPosition.y, -0.3125f);
            auto* ring = marker->gameObject()->GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(ring, nullptr);
            ASSERT_NE(ring->sprite, nullptr);
            EXPECT_EQ(ring->sprite->path, team == Unit::TEAM_ALLY ? "Sprites/units/markers/ally" : "Sprites/units/markers/enemy");
            EXPECT_FALSE(ring->sprite->missing);
        }
        ++row;
    }
}

TEST_F(UnitTemplatesTest, OnlyTypesWithABehaviourCanSpawn) {
    EXPECT_FALSE(HasBehaviour(U::VOID));
    EXPECT_FALSE(HasBehaviour(U::TANK));
    EXPECT_FALSE(HasBehaviour(U::SNIPER));
    int withBehaviour = 0;
    for (auto type : UnitDescription::GetKeys()) withBehaviour += HasBehaviour(type) ? 1 : 0;
    EXPECT_EQ(withBehaviour, static_cast<int>(std::size(kTemplates)));
}

TEST_F(UnitTemplatesTest, ShooterPlaysItsAttackAnimationWhenTheShotLeaves) {
    auto* soldier = Spawn<SoldierAI>(U::SOLDIER, Unit::TEAM_ALLY, {3, 3});
    Dummy({5, 3}, Unit::TEAM_ENEMY, U::SOLDIER, 20);
    world->StartBattle();
    auto* animator = soldier->gameObject()->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Computing the turn must leave the animator alone; the trigger fires only once the queue is
    // played.
    world->ComputeTurn();
    EXPECT_EQ(animator->TriggerCount("Attack"), 0) << "nothing shows before the turn plays";
    ASSERT_TRUE(world->PlayQueue());
    EXPECT_EQ(animator->TriggerCount("Attack"), 1);
}
