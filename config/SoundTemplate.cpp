/*
 * Expands compact lists into the sound table in two passes. soundRows first walks kGroups and
 * makes one row per listed item; filesOf takes the row's files from kFileLists when its key is
 * there and otherwise derives a single path from the group's stem and the item's number. The
 * second pass lays kTimings over the finished rows, finding them by key and filling whole ranges.
 * The passes cannot be swapped, since a range has a meaning only once its rows exist in their
 * final order.
 */
#include "config/SoundTemplate.h"

#include <string_view>
#include <vector>

#include "config/ConfigDataTemplate.h"
#include "config/RowText.h"

namespace {

// The groups in the order their rows are created. A row's file is
// "sound/" + stem + its number without leading zeros or suffix + ".mp3"
// unless kFileLists names its files; "Homepage" names all of its rows.
struct Group {
    // Becomes the part of the key before the ":" unchanged, so the keys in kFileLists and kTimings
    // must repeat it in the same case.
    const char* name;
    // Null when the group has no rule for its files; an item that is also absent from kFileLists
    // then gets an empty file text.
    const char* fileStem;
    // Each word goes into the key exactly as written, zeros and suffix included: "34_girl" makes
    // "Brewlynn:34_girl", not "Brewlynn:0034_girl".
    const char* items;
};

// The order of the items matters, because a range in kTimings covers whatever lies between its two
// keys: an item inserted between "34_girl" and "53_boy" would take on their delay of 1 second.
// Numbers may have gaps, as items are listed one by one and not counted.
constexpr Group kGroups[] = {
    {"Common", "common",
     "0001 0002 0003 0006 0007 0008 0010 0011 0012_girl 0013_girl 0014_boy 0015_boy 0016_girl 0017_dog 0018_cat "
     "0019_girl 0020_boy 0021_dog 0022_cat 0025 0027 0028 0029 0030 0031 0032 0033 0034 0035 0036 0037 0039 0040 "
     "0041 0042 0043 0044 0045 0046 0047 0048 0049 0050"},
    {"Homepage", nullptr, "0000 0050 0001 0002 0003"},
    {"Brewlynn", "brewlynn_",
     "0001 0002_boy 0003_girl 0004_dog 0005_cat 0007 0008 0009 0010 0011 0012 0013 0014 0015 0016 0017_boy 0018_girl "
     "0019_dog 0020_cat 0021_girl 0022_boy 0023_dog 0024_cat 0025_dog 0026_cat 0027 0028 0029 0030_girl 0031_boy "
     "0032_dog 0033_cat 34_girl 35_boy 36_girl 37_boy 38_girl 39_boy 40_girl 41_boy 42_girl 43_boy 44_girl 45_boy "
     "46_girl 47_boy 48_girl 49_boy 50_girl 51_boy 52_girl 53_boy 0054 0055 0056 0057 0058 0059 0060 0061 0062 0063 "
     "0064 0065 0066 0067 0068 0069 0070 0071 0072 0073 0074 0075 0076 0077 0078"},
    {"Makeup", "makeup_", "0001 0002 0003 0004 0005 0006 0007 0008 0009"},
    {"P001", "p001_", "0001 0002 0003 0004 0005 0006 0007"},
    {"P002", "p002_", "0001 0002 0003 0004 0005 0006 0007 0008 0009"},
    // The tea-table group is written in lower case, so listing "P003" finds none of it.
    {"p003", "p003_", "0001 0002 0003 0004 0005"},
    {"P004", "p004_", "0001 0003 0004 0005 0007 0008 0010 0011 0012 0013 0014"},
    {"P005", "p005_", "0001 0002 0003 0004"},
    {"P006", "p006_", "0001 0002 0003 0004 0005 0006 0007 0009 0010 0011 0012 0013"},
    {"P007", "p007_", "0001 0002 0003 0004 0005 0006 0007"},
    {"P008", "p008_",
     "0001 0002 0003 0004 0005 0006 0007 0008 0009 0010 0011 0012 0013 0014 0015 0016 0017 0018 0019 0022"},
    {"P009", "p009_", "0001 0002 0003 0004 0005 0006 0007 0008 0009 0010 0011"},
    {"P010", "p010_", "0001 0002 0003 0004 0005 0006 0007 0008 0009 0010 0011"},
    {"P011", "p011_", "0001 0002 0003 0004 0005 0006 0007 0008 0009 0010 0011"},
    {"P012", "p012_", "0001 0002 0003 0004 0005 0006 0007 0008 0009 0010 0011 0012 0013"},
    {"P013", "p013_", "0001 0002 0004 0005 0006 0007 0008 0009 0010 0011 0012 0013 0014 0015 0016 0017"},
    {"P014", "p014_", "0001 0002 0004 0005 0007 0008 0009 0010 0011 0016 0017 0018 0019 0020 0021 0022"},
};

// Rows whose files do not follow their group's rule. Each word is the file
// "sound/" + word + ".mp3", or a whole path when it holds a "/"; an empty
// text is the empty list.
struct FileList {
    // The whole key, group and item, compared as exact text. An entry whose key belongs to no row
    // has no effect and raises no error.
    const char* key;
    // An empty text is not the same as having no entry: it leaves the row without files, while a
    // missing entry makes filesOf derive a path from the stem.
    const char* items;
};

// The search runs from the top and stops at the first match, so a second entry for the same key
// would be ignored. Apart from that the order is free.
constexpr FileList kFileLists[] = {
    {"Common:0012_girl", ""},
    {"Common:0013_girl", "V_otherprincess_084 V_otherprincess_083 V_otherprincess_067"},
    {"Common:0014_boy", ""},
    {"Common:0015_boy", "V_prince_090 V_prince_105 V_prince_106"},
    {"Common:0016_girl", "V_Mirel_014 V_Mirel_015 V_Mirel_062 V_Mirel_063"},
    {"Common:0019_girl", "V_otherprincess_082 V_otherprincess_085 V_otherprincess_086"},
    {"Common:0020_boy", "V_prince_104 V_prince_107 V_prince_108"},
    {"Common:0027", ""},
    {"Common:0028", ""},
    {"Common:0039", "button_1"},
    {"Common:0040", "button"},
    {"Common:0041", "start"},
    {"Common:0044", "sound/camera.wav"},
    {"Common:0045", "V_Mirel_015 V_Mirel_026 V_Mirel_033 V_Mirel_034 V_Mirel_043 V_Mirel_062 V_Mirel_063"},
    {"Common:0046", "open"},
    {"Common:0047", "close"},
    {"Common:0048", "wrong"},
    {"Common:0049", "water"},
    {"Common:0050", "SFX_1"},
    {"Homepage:0000", "V_Mirel_064"},
    {"Homepage:0050", "fx_1"},
    {"Homepage:0001", "V_Mirel_001"},
    {"Homepage:0002", "V_Mirel_002"},
    {"Homepage:0003", "V_Mirel_057 V_Mirel_058 V_Mirel_059 V_Mirel_060"},
    {"Brewlynn:0001", "V_Mirel_057 V_Mirel_058 V_Mirel_059"},
    {"Brewlynn:0002_boy", "V_Mirel_003 V_Mirel_004"},
    {"Brewlynn:0003_girl", "V_Mirel_001 V_Mirel_002"},
    {"Brewlynn:0004_dog", "common17"},
    {"Brewlynn:0005_cat", "common18"},
    {"Brewlynn:0007", "brewlynn_1 brewlynn_2 brewlynn_3"},
    {"Brewlynn:0017_boy", "V_prince_103 V_prince_102"},
    {"Brewlynn:0018_girl", "V_otherprincess_081 V_otherprincess_080"},
    {"Brewlynn:0019_dog", "common17"},
    {"Brewlynn:0020_cat", "common18"},
    {"Brewlynn:0021_girl", "V_otherprincess_078"},
    {"Brewlynn:0022_boy", "V_prince_100"},
    {"Brewlynn:0023_dog", "common17"},
    {"Brewlynn:0024_cat", "common18"},
    {"Brewlynn:0030_girl",
     "V_otherprincess_066 V_otherprincess_067 V_otherprincess_068 V_otherprincess_069 V_otherprincess_079 "
     "V_otherprincess_080"},
    {"Brewlynn:0031_boy", "V_prince_088 V_prince_089 V_prince_090 V_prince_091 V_prince_101 V_prince_102"},
    {"Brewlynn:0032_dog", "common17"},
    {"Brewlynn:0033_cat", "common18"},
    {"Brewlynn:34_girl", "V_otherprincess_077"},
    {"Brewlynn:35_boy", "V_prince_099"},
    {"Brewlynn:36_girl", "V_otherprincess_068"},
    {"Brewlynn:37_boy", "V_prince_090"},
    {"Brewlynn:38_girl", "V_otherprincess_068"},
    {"Brewlynn:39_boy", "V_prince_090"},
    {"Brewlynn:40_girl", "V_otherprincess_068"},
    {"Brewlynn:41_boy", "V_prince_090"},
    {"Brewlynn:42_girl", "V_otherprincess_070"},
    {"Brewlynn:43_boy", "V_prince_092"},
    {"Brewlynn:44_girl", "V_otherprincess_072"},
    {"Brewlynn:45_boy", "V_prince_094"},
    {"Brewlynn:46_girl", "V_otherprincess_071"},
    {"Brewlynn:47_boy", "V_prince_093"},
    {"Brewlynn:48_girl", "V_otherprincess_074"},
    {"Brewlynn:49_boy", "V_prince_096"},
    {"Brewlynn:50_girl", "V_otherprincess_075"},
    {"Brewlynn:51_boy", "V_prince_097"},
    {"Brewlynn:52_girl", "V_otherprincess_078"},
    {"Brewlynn:53_boy", "V_prince_099"},
    {"Brewlynn:0055", "open2"},
    {"Brewlynn:0056", "buy"},
    {"Brewlynn:0057", "button2"},
    {"Brewlynn:0059", "V_Mirel_057"},
    {"Brewlynn:0060", "V_Mirel_005 V_Mirel_006"},
    {"Brewlynn:0061", "V_Mirel_009 V_Mirel_011"},
    {"Brewlynn:0062", "V_Mirel_003 V_Mirel_004"},
    {"Brewlynn:0063", ""},
    {"Brewlynn:0064", "V_Mirel_057"},
    {"Brewlynn:0065", "V_Mirel_058 V_Mirel_059"},
    {"Brewlynn:0066", "V_Mirel_070"},
    {"Brewlynn:0072", "V_otherprincess_080"},
    {"Brewlynn:0073", "V_otherprincess_087 V_otherprincess_088"},
    {"Brewlynn:0074", "V_otherprincess_081 V_otherprincess_082"},
    {"Brewlynn:0075", "V_prince_102"},
    {"Brewlynn:0076", "V_prince_111"},
    {"Brewlynn:0077", "V_prince_109 V_prince_110"},
    {"Brewlynn:0078", "V_Mirel_057"},
    {"Makeup:0001", "V_Mirel_007 V_Mirel_008 V_Mirel_009"},
    {"Makeup:0002", "V_Mirel_057 V_Mirel_058 V_Mirel_059"},
    {"Makeup:0003", "V_Mirel_057 V_Mirel_058 V_Mirel_059"},
    {"Makeup:0005", "V_Mirel_005 V_Mirel_006"},
    {"Makeup:0006", "V_Mirel_010 V_Mirel_011 V_Mirel_012"},
    {"Makeup:0007", "V_Mirel_057 V_Mirel_058 V_Mirel_059"},
    {"P001:0004", "V_Mirel_030 V_Mirel_031"},
    {"P001:0005", "V_Mirel_015"},
    {"P001:0006", "V_Mirel_014 V_Mirel_015"},
    {"P001:0007", "common8"},
    {"P002:0007", "V_Mirel_027 V_Mirel_028"},
    {"P002:0008", "V_Mirel_062 V_Mirel_063"},
    {"P002:0009", "V_Mirel_026 V_Mirel_029"},
    {"p003:0002", "V_Mirel_030 V_Mirel_032"},
    {"p003:0003", "V_Mirel_033 V_Mirel_034"},
    {"p003:0004", "V_Mirel_035 V_Mirel_043"},
    {"P004:0003", "p004_2"},
    {"P004:0004", "p004_3"},
    {"P004:0005", "p004_4"},
    {"P004:0013", "V_Mirel_036 V_Mirel_037 V_Mirel_038"},
    {"P004:0014", "V_Mirel_039 V_Mirel_043"},
    {"P005:0002", "putdown"},
    {"P005:0003", "V_Mirel_040 V_Mirel_041"},
    {"P005:0004", "V_Mirel_034 V_Mirel_026"},
    {"P006:0011", "V_Mirel_042 V_Mirel_044 V_Mirel_045"},
    {"P006:0012", "V_Mirel_046 V_Mirel_026"},
    {"P006:0013", "cutfood_1"},
    {"P007:0005", "putdown"},
    {"P007:0006", "V_Mirel_047 V_Mirel_048 V_Mirel_045"},
    {"P007:0007", "V_Mirel_049 V_Mirel_026"},
    {"P008:0017", "V_Mirel_050 V_Mirel_045"},
    {"P008:0018", "V_Mirel_051 V_Mirel_052"},
    {"P008:0019", "V_Mirel_053 V_Mirel_014"},
    {"P009:0008", "V_Mirel_013"},
    {"P009:0009", "V_Mirel_014"},
    {"P009:0010", "p009_8"},
    {"P009:0011", "p009_9"},
    {"P010:0007", "putdown"},
    {"P010:0008", "V_Mirel_016 V_Mirel_017"},
    {"P011:0010", "V_Mirel_018 V_Mirel_019"},
    {"P012:0010", "V_Mirel_020 V_Mirel_021"},
    {"P012:0011", "V_Mirel_022 V_Mirel_023"},
    {"P012:0013", "p010_9"},
    {"P013:0001", "common2"},
    {"P013:0010", "common29"},
    {"P013:0015", "V_Mirel_024 V_Mirel_025"},
    {"P013:0016", "V_Mirel_025"},
    {"P014:0020", "V_Mirel_054 V_Mirel_055"},
    {"P014:0021", "V_Mirel_015 V_Mirel_062 V_Mirel_063"},
    {"P014:0022", "V_Mirel_056 V_Mirel_014"},
};

// Play settings other than the defaults (0 s, 0 s, no loop), for the rows
// from `first` through `last` in creation order (`last` null: `first` only).
struct Timing {
    // Both ends belong to the range, and `first` must have been created before `last`; the other
    // way round the range is empty.
    const char* first;
    const char* last;
    float duration;
    float delay;
    bool loop;
};

// An entry replaces all three settings of its rows, so where two entries overlapped the later one
// would win outright instead of adding to the earlier. As listed, no row is covered twice.
// "Brewlynn:0072" to "Brewlynn:0077" covers six rows, and "Brewlynn:34_girl" to "Brewlynn:53_boy"
// covers twenty, which lie between "0033_cat" and "0054".
constexpr Timing kTimings[] = {
    {"Brewlynn:0004_dog", nullptr, 0, 0.5f, false},
    {"Brewlynn:0019_dog", nullptr, 0, 0.5f, false},
    {"Brewlynn:0020_cat", nullptr, 0, 0.5f, false},
    {"Brewlynn:0023_dog", nullptr, 0, 0.5f, false},
    {"Brewlynn:0024_cat", nullptr, 0, 0.5f, false},
    {"Brewlynn:0025_dog", nullptr, 0, 0.5f, false},
    {"Brewlynn:0072", "Brewlynn:0077", 0, 0.5f, false},
    {"Brewlynn:34_girl", "Brewlynn:53_boy", 0, 1.0f, false},
    {"Brewlynn:0078", nullptr, 0, 1.5f, false},
    {"P007:0003", nullptr, 1.5f, 0, false},
    {"P008:0005", nullptr, 1.5f, 0, false},
    {"P009:0001", nullptr, 0, 0, true},
    {"P009:0011", nullptr, 0, 0, true},
    {"P011:0002", nullptr, 0, 0, true},
    {"P011:0007", nullptr, 0, 0, true},
};

// Turns a word list into the text of the `files` field: "button_1" becomes "sound/button_1.mp3",
// and "p004_2 p004_3" would become "sound/p004_2.mp3:sound/p004_3.mp3". A list without words gives
// an empty text.
std::string joinFiles(std::string_view items) {
    std::string files;
    for (std::string_view item : config::words(items)) {
        // The separator goes before each path except the first, so the text never starts or ends
        // with an empty entry.
        if (!files.empty()) files += ':';
        // A word with a slash is already a full path with its own extension, as "sound/camera.wav"
        // is; adding the folder and ".mp3" would spoil it.
        if (item.find('/') != std::string_view::npos) {
            files += item;
        } else {
            files.append("sound/").append(item).append(".mp3");
        }
    }
    return files;
}

// "0017_dog" -> "17".
std::string plainNumber(std::string_view item) {
    // Without an underscore find returns npos, and substr then keeps the whole item.
    const std::string_view digits = item.substr(0, item.find('_'));
    const size_t first = digits.find_first_not_of('0');
    // An item of zeros alone has no other digit to start from and gives "0" instead of an empty
    // text. Only leading zeros are dropped, so "0050" gives "50".
    return first == std::string_view::npos ? std::string("0") : std::string(digits.substr(first));
}

// Chooses a row's files, with kFileLists taking priority over the group's rule. "P004:0003" is
// listed there and gives "sound/p004_2.mp3"; "P004:0001" is not, so its stem "p004_" and number 1
// give "sound/p004_1.mp3".
std::string filesOf(const Group& group, std::string_view item, const std::string& key) {
    for (const FileList& list : kFileLists) {
        // Returns on a match even if the joined text is empty, which keeps a deliberately silent
        // row from falling through to the derived path.
        if (key == list.key) return joinFiles(list.items);
    }
    // Has to come before the line below, because a std::string must not be built from a null
    // pointer.
    if (!group.fileStem) return std::string();
    return "sound/" + std::string(group.fileStem) + plainNumber(item) + ".mp3";
}

// Returns rows.size() for an unknown key, which is no valid index, so the caller has to check
// before using the result.
size_t indexOf(const std::vector<SoundTemplate>& rows, std::string_view key) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].key == key) return i;
    }
    return rows.size();
}

std::vector<SoundTemplate> soundRows() {
    std::vector<SoundTemplate> rows;
    for (const Group& group : kGroups) {
        for (std::string_view item : config::words(group.items)) {
            SoundTemplate row;
            row.key = std::string(group.name) + ":" + std::string(item);
            row.playMode = "NoRepetitionRandom";
            // The key has to be complete by now, since filesOf looks the row up by it.
            row.files = filesOf(group, item, row.key);
            rows.push_back(std::move(row));
        }
    }
    for (const Timing& timing : kTimings) {
        // An unknown `first` gives rows.size(), so the loop below does not run and the entry is
        // skipped silently.
        const size_t first = indexOf(rows, timing.first);
        // A null `last` repeats `first` and makes a range of one row. A `last` that names no row
        // gives rows.size(), which stretches the range to the end of the table, so its spelling
        // matters.
        const size_t last = indexOf(rows, timing.last ? timing.last : timing.first);
        // The comparison with `last` is inclusive so that the closing row gets the settings too;
        // the one with the size stops the loop when either key was not found.
        for (size_t i = first; i <= last && i < rows.size(); ++i) {
            rows[i].duration = timing.duration;
            rows[i].delay = timing.delay;
            rows[i].loop = timing.loop;
        }
    }
    return rows;
}

}  // namespace

void SoundTemplate::InitData() { ConfigDataTemplate<SoundTemplate>::ensureBuilt(soundRows); }
