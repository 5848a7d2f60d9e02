#pragma once
// Stepping through only the cards that are new or due today, and the corner
// of the learn screen below its panel that shows the number due, switches
// that stepping on and off and opens the progress picture.

struct App;
struct ClickPosition;

// The corner's fixed parts, for the screen's snapshot.
void drawLearnProgressCorner(App& app);
// Its changing parts: the switch in its current look and the number due;
// fresh re-reads the history.
void drawLearnDueState(App& app, bool fresh);

enum class LearnCornerClick { Missed, Handled, Rebuild };
// A click in the corner: runs its button. Rebuild after the progress picture.
LearnCornerClick clickLearnProgressCorner(App& app, const ClickPosition& click);

// The steps while only due cards are shown: the nearest due card before or
// after the one shown, or any due card at random; a beep where none is left.
// cards < 0 steps back.
void stepDueCards(App& app, int cards);
void jumpToRandomDueCard(App& app);
// After a load: the due cards of the new file.
void dueCardsAfterLoad(App& app);
// The card now shown goes into the review history as seen.
void noteCardSeen(App& app);
