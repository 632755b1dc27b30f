/*
 * Hands State the owner's object, or null without an owner.
 */
#include "ui/UIManagerState.h"

#include "ui/UIManager.h"

UIManagerState::UIManagerState(UIManager* owner)
    : State(owner != nullptr ? owner->gameObject() : nullptr), manager(owner) {}
