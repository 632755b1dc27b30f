#include "engine/Debug.h"

int main() {
  engine::Debug::Log("Stackfall");
  return 0;
}
