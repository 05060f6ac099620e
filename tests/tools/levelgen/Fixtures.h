#pragma once

// Small word lists shared by the level generator's tests.

#include "tools/levelgen/Dictionary.h"
#include "tools/levelgen/WordFilter.h"

#include <sstream>
#include <string>

namespace Corvella::Tools::LevelGen::Testing {

// Anagram families of a few 4- to 7-letter words, with entries a family board must never show: proper
// nouns ("Tina", "Stern"), possessives ("pain's"), a blocked word ("rape"), an abbreviation ("rte") and a
// common word kept off boards but accepted when played ("ale").
inline const char* const FixtureWords = R"(tale
late
teal
tea
eat
ate
let
ale
lea
stone
notes
tones
onset
note
tone
nest
net
ten
toe
son
one
set
not
ton
nose
silent
listen
tinsel
enlist
lines
tiles
line
list
lens
tile
site
tin
sit
lit
lie
isle
lint
garden
danger
ranged
grade
range
anger
dare
read
dear
earn
near
drag
grand
rag
and
end
den
red
ear
era
age
painter
repaint
pertain
paint
inter
inert
print
train
taper
pater
ripen
pain
pint
pine
rain
rein
ripe
tape
trap
part
pert
pier
pit
tip
pin
nip
rip
tap
pat
pan
nap
ant
tan
art
rat
tar
rape
rte
Tina
pain's
strange
garnets
grants
angers
ranges
grates
stage
great
grate
rage
gate
sage
sang
rang
gnat
tang
stag
rats
star
rest
sea
are
monster
stern
Stern
store
most
mote
more
rose
sore
term
stem
norm
men
sort
toes
rots
omen
)";

// The board-worthy words of the fixture: everything but the rarer "pater", "pert", "lea" and "mote".
inline WordSet FixtureCommonWords() {
    std::istringstream input(FixtureWords);
    WordSet words = ReadWordSet(input);
    for (const char* rare : {"pater", "pert", "lea", "mote", "Tina", "Stern", "pain's", "rape", "rte"}) {
        words.erase(rare);
    }
    return words;
}

inline WordFilter FixtureBlocked() {
    WordFilter filter;
    filter.AddWord("rape", true);
    return filter;
}

inline WordFilter FixtureNonWords() {
    WordFilter filter;
    filter.AddWord("rte");
    return filter;
}

inline WordFilter FixtureOffBoard() {
    WordFilter filter;
    filter.AddWord("ale");
    return filter;
}

inline Dictionary FixtureDictionary() {
    std::istringstream input(FixtureWords);
    const WordSet common = FixtureCommonWords();
    const WordFilter offBoard = FixtureOffBoard();
    return Dictionary::Load(input, FixtureBlocked(), FixtureNonWords(), &common, &offBoard);
}

} // namespace Corvella::Tools::LevelGen::Testing

#include "support/ScratchFolder.h"

#include <filesystem>

namespace Corvella::Tools::LevelGen::Testing {

using TempDir = Corvella::Testing::ScratchFolder;

} // namespace Corvella::Tools::LevelGen::Testing
