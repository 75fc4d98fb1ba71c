#include "engine/core/Log.h"

int main() {
  engine::LogInfo("cattown starting");
  return 0;
}
