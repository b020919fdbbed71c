/*
 * Builds components from JSON fields through the ComponentRegistry, the way templates do, and
 * checks the values that arrive. Each component is added by type name and then reads its fields
 * with a shared TemplateContext. RunDeferred comes after all of them have been read, and only then
 * are the joints' connected bodies checked. One test gives good fields, the other bad ones that
 * must be logged and leave the defaults alone.
 */
#include <nlohmann/json.hpp>

#include "PhysicsTest.h"
#include "engine/core/Log.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/resources/ComponentRegistry.h"

namespace physics_test {
namespace {

class PhysicsTemplateTest : public PhysicsTest {
protected:
    // Adds and reads components the way template instantiation does.
    Component* Add(GameObject* g, const char* type, const char* fields, TemplateContext& ctx) {
        // The type is looked up by its registered name, added to the object and only then given
        // its fields, so a reader can rely on the component already belonging to g.
        const ComponentType* t = ComponentRegistry::Find(type);
        EXPECT_NE(t, nullptr) << type;
        Component* c = t->add(*g);
        t->read(*c, nlohmann::json::parse(fields), ctx);
        return c;
    }
};

TEST_F(PhysicsTemplateTest, FieldsAndConnectedBodyPathsAreRead) {
    // The whole tree is built between BeginConstruction and EndConstruction, and the deferred work
    // runs before the bracket closes. The step afterwards gives the joints their chance to connect
    // before isConnected is checked.
    engine.BeginConstruction();
    GameObject* root = GameObject::Create("block");
    root->SetPosition({0, 5, 0});
    GameObject* upper = GameObject::Create("upper", root);
    upper->SetLocalPosition({0, 1, 0});
    TemplateContext ctx(root);
    auto* rb = static_cast<Rigidbody2D*>(
        Add(root, "Rigidbody2D",
            R"({"bodyType": "kinematic", "mass": 2, "gravityScale": 0.5, "drag": 3,
            "angularDrag": 4, "freezeRotation": true, "sleepMode": "neverSleep"})",
            ctx));
    auto* box = static_cast<BoxCollider2D*>(
        Add(root, "BoxCollider2D",
            R"({"size": [2, 1], "offset": [0.5, 0], "isTrigger": true, "friction": 0.7})", ctx));
    Add(upper, "Rigidbody2D", "{}", ctx);
    Add(upper, "PolygonCollider2D", R"({"points": [[0, 0], [1, 0], [0, 1]]})", ctx);
    auto* joint = static_cast<FixedJoint2D*>(
        Add(upper, "FixedJoint2D", R"({"connectedBody": "", "breakForce": 500})", ctx));
    auto* hinge = static_cast<HingeJoint2D*>(Add(
        upper, "HingeJoint2D",
        R"({"connectedBody": "", "useLimits": true, "lowerAngle": 20, "upperAngle": -20})", ctx));
    ctx.RunDeferred();
    engine.EndConstruction(root);
    Steps(1);

    EXPECT_EQ(rb->bodyType(), BodyType::Kinematic);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(rb->drag(), 3);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 4);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_EQ(rb->sleepMode(), SleepMode::NeverSleep);
    EXPECT_EQ(box->size(), (Vec2{2, 1}));
    EXPECT_TRUE(box->isTrigger());
    // The root stands at x = 0, so the centre of the bounds shows the offset of 0.5 by itself.
    EXPECT_NEAR(box->bounds().center().x, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(box->friction(), 0.7f);
    EXPECT_EQ(joint->connectedBody(), rb);
    EXPECT_FLOAT_EQ(joint->breakForce(), 500);
    EXPECT_TRUE(joint->isConnected());
    // The limits are given in reverse, 20 down to -20. They are kept as written, not swapped, and
    // the hinge must still connect.
    EXPECT_EQ(hinge->limits().min, 20);
    EXPECT_TRUE(hinge->isConnected());
}

TEST_F(PhysicsTemplateTest, BadFieldsAreLoggedAndKeepTheirDefaults) {
    LogCapture log;
    GameObject* g = GameObject::Create("g");
    TemplateContext ctx(g);
    auto* rb = static_cast<Rigidbody2D*>(
        Add(g, "Rigidbody2D", R"({"bodyType": "floating", "mass": -1, "drag": "lots"})", ctx));
    auto* joint = static_cast<FixedJoint2D*>(
        Add(g, "FixedJoint2D", R"({"connectedBody": "no/such/child"})", ctx));
    ctx.RunDeferred();
    // One error for each bad value: an unknown body type, a negative mass, a drag that is text,
    // and a path that leads to no child. The count is taken after RunDeferred so that the path is
    // included.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    EXPECT_EQ(rb->bodyType(), BodyType::Dynamic);
    EXPECT_FLOAT_EQ(rb->mass(), 1);
    EXPECT_FLOAT_EQ(rb->drag(), 0);
    EXPECT_EQ(joint->connectedBody(), nullptr);
}

}  // namespace
}  // namespace physics_test
