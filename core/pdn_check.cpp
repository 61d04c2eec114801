#include "core/pdn_check.h"

#include "core/game_files.h"
#include "core/pdn.h"
#include "engine/notation.h"
#include "services/file_store.h"

namespace {

void WriteGameLine(std::ostream& out, int number, const PdnGame& game) {
  engine::Position position = game.start;
  for (const engine::Move& move : game.moves) position = engine::ApplyMove(position, move);
  out << number << '\t' << game.moves.size() << '\t' << engine::FenText(position, *game.rules) << '\n';
}

}  // namespace

int CheckPdnFile(const std::string& path, int gameNumber, std::ostream& out, std::ostream& err,
                 const engine::Rules* rules) {
  const FileRead file = ReadWholeFile(path, kLargestPdnFile);
  if (file.status != ReadStatus::Read) {
    err << "vandrelisk: " << path << ": cannot read it ("
        << (file.status == ReadStatus::Missing ? "no such file" : file.error) << ")\n";
    return 2;
  }
  const PdnRulesChoice choice = RulesForFilesFromElsewhere(rules);
  const auto refuse = [&](const PdnError& error) {
    err << "vandrelisk: " << path << ": " << DescribePdnError(error) << '\n';
  };
  if (gameNumber > 0) {
    const PdnRead read = ReadPdnGame(file.text, gameNumber, choice);
    if (!read.game) {
      refuse(read.error);
      return 2;
    }
    WriteGameLine(out, gameNumber, *read.game);
    return 0;
  }
  bool allRead = true;
  const int games = ReadEveryPdnGame(
      file.text,
      [&](int number, const PdnRead& read) {
        if (read.game) {
          WriteGameLine(out, number, *read.game);
        } else {
          refuse(read.error);
          allRead = false;
        }
      },
      choice);
  if (games == 0) {
    // The one-game form names this fault.
    refuse(ReadPdnGame(file.text, 1, choice).error);
    return 2;
  }
  return allRead ? 0 : 2;
}
