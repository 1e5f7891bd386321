// Effects made by kind.
#include <gtest/gtest.h>

#include "effects/StatusEffectFactory.h"
#include "effects/StatusKind.h"
#include "platform/Log.h"
#include "support/BattleFixture.h"

using E = StatusEffect::effect;

namespace {
class StatusEffectFactoryTest : public battletest::BattleFixture {};
}  // namespace

TEST_F(StatusEffectFactoryTest, EveryRowMakesAFreshEffectOfItsOwnKind) {
    // Without this an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(StatusEffectFactory::Kinds().empty());
    for (E kind : StatusEffectFactory::Kinds()) {
        SCOPED_TRACE(StatusEffect::GetName(kind));
        EXPECT_TRUE(StatusEffectFactory::CanCreate(kind));
        auto a = StatusEffectFactory::Create(kind);
        // A second effect of the same kind shows that Create builds a new object per call instead
        // of handing out a shared one.
        auto b = StatusEffectFactory::Create(kind);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->GetType(), kind);
        EXPECT_NE(a.get(), b.get());
        EXPECT_EQ(a->GetUnit(), nullptr) << "not attached yet";
    }
}

TEST_F(StatusEffectFactoryTest, AKindWithoutARowGivesNothingAndSaysSo) {
    // VOID, a real kind that has no row, and a number outside the enumeration all take the same
    // path: null and a log line, no exception.
    for (E kind : {E::VOID, E::BURN, static_cast<E>(99)}) {
        SCOPED_TRACE(StatusEffect::GetName(kind));
        // Cleared for each kind, so a message from an earlier round cannot satisfy the check.
        engine::Log::ClearMemory();
        EXPECT_FALSE(StatusEffectFactory::CanCreate(kind));
        EXPECT_EQ(StatusEffectFactory::Create(kind), nullptr);
        EXPECT_TRUE(engine::Log::Contains("No status effect can be made of kind " +
                                          std::string(StatusEffect::GetName(kind))));
    }
}
