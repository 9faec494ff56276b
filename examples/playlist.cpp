// A music player's playlist: the selection moves forwards and backwards, stops at the ends or,
// in repeat mode, wraps round; the player shows the current track and counts its plays.
//
// The playlist is a Trevolt<Track>: the tracks already passed, the selected one, the ones to
// come. It is never empty, so "the current track" always exists and needs no check.
#include <Data/List/Trevolt.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace music {

struct Track {
  std::string title;
  std::string artist;
  int seconds = 0;
  int plays = 0;
};

// The rendering of a Track, found by argument-dependent lookup: a record in the library's own
// text form, its fields rendered by the library (the strings quoted and escaped).
void trevoltShowsPrec(int d, const Track& t, std::string& out) {
  if (d >= 11)
    out += '(';
  out += "Track {title = ";
  trevolt::appendShowsPrec(0, t.title, out);
  out += ", artist = ";
  trevolt::appendShowsPrec(0, t.artist, out);
  out += ", seconds = ";
  trevolt::appendShowsPrec(0, t.seconds, out);
  out += ", plays = ";
  trevolt::appendShowsPrec(0, t.plays, out);
  out += '}';
  if (d >= 11)
    out += ')';
}

std::string formatDuration(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

class Player {
public:
  explicit Player(trevolt::NonEmpty<Track> tracks)
      : queue_(trevolt::fromNonEmpty(std::move(tracks))) {}

  void setRepeat(bool on) { repeat_ = on; }

  // Each move takes the old value and gives a new one; std::move lets it reuse the lists.
  void next() {
    queue_ = repeat_ ? trevolt::nextMod(std::move(queue_)) : trevolt::next(std::move(queue_));
  }
  void previous() {
    queue_ =
        repeat_ ? trevolt::previousMod(std::move(queue_)) : trevolt::previous(std::move(queue_));
  }

  // Jumps to the next track by `artist`, if there is one after the current track.
  bool skipToArtist(std::string_view artist) {
    auto found = trevolt::findNext([&](const Track& t) { return t.artist == artist; }, queue_);
    if (!found)
      return false;
    queue_ = std::move(*found);
    return true;
  }

  // Plays the current track: its play count goes up through the `current` accessor.
  void play() {
    queue_ = trevolt::current(
                 [](Track t) {
                   ++t.plays;
                   return trevolt::Identity<Track>{std::move(t)};
                 },
                 std::move(queue_))
                 .value;
  }

  // Jumps to the track called `title`, wherever it is in the playlist.
  bool jumpTo(std::string_view title) {
    auto found = trevolt::findFirst([&](const Track& t) { return t.title == title; }, queue_);
    if (!found)
      return false;
    queue_ = std::move(*found);
    return true;
  }

  // Drags the current track one place down or up the playlist; it stays the current track.
  void moveDown() { queue_ = trevolt::swapNext(std::move(queue_)); }
  void moveUp() { queue_ = trevolt::swapPrevious(std::move(queue_)); }

  // A track to hear now goes right after the current one and becomes the current one.
  void playNow(Track t) { queue_ = trevolt::insertAfter(std::move(t), std::move(queue_)); }

  // Drops the current track; the one after it (or before it, at the end) becomes current. The
  // last track of a playlist stays: a playlist is never empty.
  bool remove() {
    auto rest = trevolt::eraseCurrent(std::move(queue_));
    if (!rest)
      return false;
    queue_ = std::move(*rest);
    return true;
  }

  // "[2/5] Blue in Green (Miles Davis, 5:37)"
  [[nodiscard]] std::string status() const {
    const Track& t = trevolt::_current(queue_);
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "[" + std::string.
    std::string text = "[";
    text += std::to_string(trevolt::getPosition(queue_) + 1);
    text += "/";
    text += std::to_string(trevolt::length(queue_));
    text += "] " + t.title + " (" + t.artist + ", " + formatDuration(t.seconds) + ")";
    if (trevolt::inTheEnd(queue_) && !repeat_)
      text += " - last track";
    return text;
  }

  [[nodiscard]] const trevolt::Trevolt<Track>& queue() const { return queue_; }

private:
  trevolt::Trevolt<Track> queue_;
  bool repeat_ = false;
};

} // namespace music

int main() {
  using music::Track;
  music::Player player(trevolt::NonEmpty<Track>(Track{"So What", "Miles Davis", 562},
                                                {
                                                    {"Take Five", "Dave Brubeck", 324},
                                                    {"Blue in Green", "Miles Davis", 337},
                                                    {"Naima", "John Coltrane", 261},
                                                    {"Round Midnight", "Thelonious Monk", 190},
                                                }));

  auto step = [&](const char* what, auto&& action) {
    action();
    player.play();
    std::printf("%-16s %s\n", what, player.status().c_str());
  };

  std::printf("%-16s %s\n", "start", player.status().c_str());
  step("next", [&] { player.next(); });
  step("next", [&] { player.next(); });
  step("previous", [&] { player.previous(); });
  step("skip to Monk", [&] { player.skipToArtist("Thelonious Monk"); });
  step("next", [&] { player.next(); }); // at the end without repeat: stays
  player.setRepeat(true);
  step("next (repeat)", [&] { player.next(); }); // wraps round to the first track
  step("previous", [&] { player.previous(); });  // and back round to the last

  // The value is a range over the whole playlist, whatever the selection.
  int total = 0;
  int plays = 0;
  for (const Track& t : player.queue()) {
    total += t.seconds;
    plays += t.plays;
  }
  const auto longest = std::ranges::max_element(player.queue(), {}, &Track::seconds);
  std::printf("playlist: %lld tracks, %s in all, %d plays; longest: %s\n",
              static_cast<long long>(trevolt::length(player.queue())),
              music::formatDuration(total).c_str(), plays, longest->title.c_str());
  std::printf("now: %s\n", trevolt::show(trevolt::_current(player.queue())).c_str());

  // The example is also a test: the walk above must end where a listener expects it to.
  const Track& now = trevolt::_current(player.queue());
  const bool ok = now.title == "Round Midnight" && now.plays == 3 && plays == 7 &&
                  trevolt::getPosition(player.queue()) == 4 && total == 1674 &&
                  trevolt::show(now) == "Track {title = \"Round Midnight\", artist = \"Thelonious "
                                        "Monk\", seconds = 190, plays = 3}";

  // Edits at the selection.
  player.playNow(Track{"Footprints", "Wayne Shorter", 451});
  std::printf("%-16s %s\n", "play now", player.status().c_str());
  const bool removed = player.remove(); // the last track: the one before it becomes current
  std::printf("%-16s %s\n", "remove", player.status().c_str());
  const bool edited = removed && trevolt::length(player.queue()) == 5 &&
                      trevolt::_current(player.queue()).title == "Round Midnight";

  // Reordering: the first track goes one place down, and stays selected.
  player.jumpTo("So What");
  player.moveDown();
  std::printf("%-16s %s\n", "move down", player.status().c_str());
  const bool reordered = trevolt::getPosition(player.queue()) == 1 &&
                         trevolt::head(player.queue()).title == "Take Five" &&
                         !player.jumpTo("A Love Supreme");
  return ok && edited && reordered ? EXIT_SUCCESS : EXIT_FAILURE;
}
