/*
 * Tells whether a word is a listed typo or a listed exception, by looking it up in hash sets
 * filled from the two arrays. The constructor and the lookup share one hash and one probing order,
 * so a word is sought along the same slots in which it was placed. The sets keep pointers to the
 * arrays' strings, not copies.
 */
#include "checks/wordtables.h"

#include <cstdint>
#include <cstring>

namespace scrutext {

// In the order of the list as it has always been kept; "th" stands twice.
constexpr const char *typo[] = {
  "teh", "th", "og", "fi", "ro", "adn", "yuo", "ot", "fo", "thet", "ane", "th", "te", "ig", "acn",
  "ahve", "alot", "anbd", "andt", "awya", "aywa", "bakc", "om", "btu", "byt", "cna", "cxan",
  "coudl", "dont", "didnt", "couldnt", "wouldnt", "doesnt", "shouldnt", "doign", "ehr", "hmi",
  "hse", "esle", "eyt", "fitrs", "firts", "foudn", "frmo", "fromt", "fwe", "gaurd", "gerat",
  "goign", "gruop", "haev", "hda", "hearign", "seeign", "sayign", "herat", "hge", "hlep", "hsa",
  "hsi", "hte", "htere", "htese", "htey", "htis", "hvae", "hwich", "idae", "ihs", "iits", "int",
  "iwll", "iwth", "jsut", "loev", "sefl", "myu", "nkow", "nver", "nwe", "nwo", "ocur", "ohter",
  "omre", "onyl", "otehr", "otu", "owrk", "owuld", "peice", "peices", "peolpe", "peopel",
  "perhasp", "perhpas", "pleasent", "poeple", "porblem", "porblems", "rwite", "saidt", "saidh",
  "saids", "seh", "smae", "smoe", "sohw", "stnad", "stopry", "stoyr", "stpo", "tahn", "taht",
  "tath", "tehy", "tghe", "tghis", "theri", "theyll", "thgat", "thge", "thier", "thna", "thne",
  "thnig", "thnigs", "thsi", "thsoe", "thta", "timne", "tirne", "tje", "tjhe", "tkae", "tthe",
  "tyhat", "tyhe", "veyr", "vou", "vour", "vrey", "waht", "wasnt", "awtn", "watn", "wehn", "whic",
  "whcih", "whihc", "whta", "wihch", "wief", "wiht", "witha", "wiull", "wnat", "wnated", "wnats",
  "woh", "wohle", "wokr", "woudl", "wriet", "wrod", "wroet", "wroking", "wtih", "wuould", "wya",
  "yera", "yeras", "yersa", "yoiu", "youve", "ytou", "yuor", "abead", "ahle", "ahout", "ahove",
  "altbough", "balf", "bardly", "bas", "bave", "baving", "bebind", "beld", "belp", "belped", "ber",
  "bere", "bim", "bis", "bome", "bouse", "bowever", "buge", "dehates", "deht", "han", "hecause",
  "hecome", "heen", "hefore", "hegan", "hegin", "heing", "helieve", "henefit", "hetter", "hetween",
  "heyond", "hig", "higber", "huild", "huy", "hy", "jobn", "joh", "meanwbile", "memher", "memhers",
  "notbing", "numher", "numhers", "perbaps", "prohlem", "puhlic", "scbool", "scbools", "sometbing",
  "witbin", "witbout", "arn", "hin", "hirn", "wrok", "wroked", "amd", "aud", "prornise",
  "prornised", "modem", "bo", ""
};

// These clear a word that only its letters made suspect, as mr, which has no vowel, or hawaii,
// which holds ii. is_typo consults the typo list afterwards, so a word in both lists would still
// count as a typo.
constexpr const char *okword[] = {
  "mr", "mrs", "ms", "mss", "mssrs", "ft", "pm", "st", "dr", "hmm", "h'm", "hmmm", "rd", "sh",
  "br", "pp", "hm", "cf", "jr", "sr", "vs", "lb", "lbs", "ltd", "pompeii", "hawaii", "hawaiian", ""
};

namespace {

// An open-addressed hash set over one of the lists, built when the program
// is compiled.
constexpr uint32_t hash_word(const char *w) {
  uint32_t h = 2166136261u;
  // The cast makes a byte above 127 hash alike whether char is signed or not.
  for (; *w != '\0'; w++) h = (h ^ static_cast<unsigned char>(*w)) * 16777619u;
  return h;
}

// strcmp cannot run in a constant expression, so the constructor compares with this.
constexpr bool same(const char *a, const char *b) {
  while (*a != '\0' && *a == *b) a++, b++;
  return *a == *b;
}

// Slots must exceed the number of different words, since an empty slot is what ends the search for
// an absent one.
template <size_t Slots>
struct WordSet {
  const char *slot[Slots] = {};

  constexpr explicit WordSet(const char *const *words) {
    for (; **words != '\0'; words++) {
      // A taken slot sends the word on to the next, from 1023 back to 0 in a set of 1024. An equal
      // word, as the second "th", stops at the slot it already has and uses up no other.
      size_t k = hash_word(*words) % Slots;
      while (slot[k] != nullptr && !same(slot[k], *words)) k = (k + 1) % Slots;
      slot[k] = *words;
    }
  }

  bool contains(const char *w) const {
    size_t k = hash_word(w) % Slots;
    for (; slot[k] != nullptr; k = (k + 1) % Slots)
      if (strcmp(slot[k], w) == 0) return true;
    return false;
  }
};

constexpr WordSet<1024> kTypoSet(typo);
constexpr WordSet<128> kOkSet(okword);

}  // namespace

// Case counts here, so is_typo passes the word as capitals_in_word lowered it.
bool is_typo_word(const char *word) { return kTypoSet.contains(word); }
bool is_ok_word(const char *word) { return kOkSet.contains(word); }

}  // namespace scrutext
