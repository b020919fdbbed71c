/*
 * Puts a seated person on a chair and prints the pose of each rigidbody in the person's tree
 * beside the chair's as time passes; only the two loads are asserted.
 */
#include "tests/game/HumanTestKit.h"
#include "game/people/HumanInChair.h"
#include "engine/physics/Rigidbody2D.h"

namespace human_test {
namespace {
class SeatDebug : public HumanTest {};
TEST_F(SeatDebug, Pose) {
    Floor({0, 0}, 40);
    GameObject* chair = engine::Instantiate("Blocks/WoodenChairs", Vec3{0, 1.37f, 0}, {});
    ASSERT_NE(chair, nullptr);
    GameObject* seat = engine::Instantiate("Human/HumanInChair", Vec3{0, 0, 0}, {});
    ASSERT_NE(seat, nullptr);
    for (int t = 0; t < 5; ++t) {
        std::printf("t=%d\n", t);
        seat->ForEachInTree([](GameObject& g) {
            if (auto* b = g.GetComponent<engine::Rigidbody2D>())
                std::printf("  %-10s %6.2f %6.2f rot %7.1f\n", g.name().c_str(), g.position().x,
                            g.position().y, b->rotation());
        });
        std::printf("  chair %6.2f %6.2f rot %6.1f\n", chair->position().x, chair->position().y,
                    chair->eulerAngles().z);
        // The first wait is very short, to show the pose just after the start; the prints fall at
        // about 0, 0.02, 1.02, 2.02 and 3.02 s.
        Seconds(t == 0 ? 0.02f : 1.0f);
    }
}
}  // namespace
}  // namespace human_test
