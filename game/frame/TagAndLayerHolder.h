#pragma once

// The game's tag and layer names, and the layer masks the skills and world objects query with.
// Masks are built from the names on every call; callers that query often keep the result.
class TagAndLayerHolder {
public:
    // Tags
    static constexpr const char* objectTag = "node";
    static constexpr const char* bombTag = "bomb";
    static constexpr const char* groundTag = "ground";
    static constexpr const char* limitTag = "limit";
    static constexpr const char* teleportGate = "teleportGate";
    static constexpr const char* notTeleport = "notTeleport";

    // Layers
    static constexpr const char* glow1LayerMask = "glow1";
    static constexpr const char* postProcessingLayerMask = "PostProcessing";
    static constexpr const char* backGroundBuildingLayerMask = "backGroundBuilding";
    static constexpr const char* building1LayerMask = "building1";
    static constexpr const char* building2LayerMask = "building2";
    static constexpr const char* shards1LayerMask = "shards1";
    static constexpr const char* shards2LayerMask = "shards2";
    static constexpr const char* bulletLayerMask = "bullet";
    static constexpr const char* contactWithGroundLayerMask = "contactWithGround";
    static constexpr const char* groundLayerMask = "ground";
    static constexpr const char* gunLayerMask = "gun";
    static constexpr const char* bombLayerMask = "bomb";
    static constexpr const char* limitColliderLayerMask = "limitCollider";
    static constexpr const char* vehicleLayerMask = "vehicle";
    static constexpr const char* humanLayerMask = "human";
    static constexpr const char* wormLayerMask = "worm";
    static constexpr const char* decorateLayerMask = "decorate";
    // Ragdolls move here while caged, and the cage wall lives on humanCage.
    static constexpr const char* humanInCage = "humanInCage";
    static constexpr const char* humanCage = "humanCage";
    // Still copies of resting floors that people walk on (see FloorStandIn).
    static constexpr const char* humanFloor = "humanFloor";

    static int GetBuildingBlockLayer();
    static int GetBombCanApplyForceLayers();
    static int GetPointEffector2DBlackHoleLayers();
    static int GetPullableGravityWeaponLayers();
    static int GetSmashableGravityWeaponLayers();
    static int GetC4CanSetLayers();
    static int GetThunderCanHitLayers();
    static int GetFireCanHitLayers();
    static int GetPetrolCanHitLayers();
    static int GetBulletHitLayer();
    static int GetToiletLaserHitLayer();
    static int GetObjectBaseSpearFireLayers();
};
