#pragma once

namespace Game::BattleBench {

/// Registers the benchmarks that start the game. Once started, the game runs in every frame that any benchmark steps,
/// so these run in a process of their own.
void Register();

}  // namespace Game::BattleBench

namespace Game::CharacterBench {

/// Registers the benchmarks of the player's screen, which need the game started.
void Register();

}  // namespace Game::CharacterBench

namespace Game::DealShopBench {

/// Registers the benchmarks of the merchant's shop, which need the game started.
void Register();

}  // namespace Game::DealShopBench

namespace Game::RankListBench {

/// Registers the benchmark of the ranking screen's personal list, which needs the game started.
void Register();

}  // namespace Game::RankListBench

namespace Game::MailBench {

/// Registers the benchmark of the mail panel, which needs the game started.
void Register();

}  // namespace Game::MailBench

namespace Game::UploadBench {

/// Registers the benchmark of the save's upload, which needs the game started with its server.
void Register();

}  // namespace Game::UploadBench
