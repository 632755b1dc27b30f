#pragma once

#include "engine/Component.h"

/// Kept for scenes that carry it; it has no behaviour.
class TowerShopSystem : public engine::Component {};
