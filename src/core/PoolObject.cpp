/*
 * Starts a new expiry countdown on every enabling, so a reused object expires again.
 */
#include "core/PoolObject.h"

#include "core/PoolEvent.h"
#include "engine/GameObject.h"

void PoolObject::OnEnable() {
  StartRoutine(Expire());
}

engine::Routine PoolObject::Expire() {
  co_await engine::WaitForSeconds{kLifetime};
  PoolEvent::RevertPool.Invoke(gameObject());
  gameObject()->SetActive(false);
}
