#include "engine/platform/GameService.h"

#include "engine/platform/LocalGameService.h"

namespace engine {
namespace {
GameService* gInstalled = nullptr;
}

GameService& GameService::Instance() {
  return gInstalled ? *gInstalled : LocalGameService::StandIn();
}

void GameService::Install(GameService* service) {
  gInstalled = service;
}

}  // namespace engine
