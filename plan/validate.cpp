#include "plan/validate.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "io/byte_words.hpp"
#include "plan/textunits.hpp"

namespace tarnwick {

namespace {

// Every look-up is a plain scan, so each row must cost only a few
// instructions. A row is first tested with one 8-byte word, the probe: the last
// eight bytes of the looked-up name with its terminator (the first eight, masked,
// for a shorter name). Names of a plan tend to share their beginnings
// ("node_0991", "node_0992"), so their ends tell rows apart best. Only a row that
// passes the probe is compared whole. Nothing past a row's terminator is read
// unmasked, so what a field holds after its text plays no part.
constexpr std::size_t NameWidth = 40;
constexpr std::size_t WordSize = sizeof(std::uint64_t);

struct NameKey {
    const char* text;          // the looked-up name
    std::size_t compared = 0;  // its bytes, the terminator included
    std::size_t probeOffset = 0;
    std::uint64_t probe = 0;
    std::uint64_t probeMask = ~std::uint64_t{0};
    int length = 0;  // bytes before the terminator
};

NameKey makeKey(const TextField<NameWidth>& name) {
    NameKey key;
    key.text = name.data();
    const void* end = std::memchr(name.data(), '\0', NameWidth);
    std::size_t length = end != nullptr
                             ? static_cast<std::size_t>(static_cast<const char*>(end) - name.data())
                             : NameWidth - 1;
    key.length = static_cast<int>(length);
    key.compared = length + 1;
    if (key.compared >= WordSize) {
        key.probeOffset = key.compared - WordSize;
    } else {
        std::array<unsigned char, WordSize> maskBytes{};
        std::memset(maskBytes.data(), 0xFF, key.compared);
        std::memcpy(&key.probeMask, maskBytes.data(), WordSize);
    }
    key.probe = loadWord(name.data() + key.probeOffset) & key.probeMask;
    return key;
}

constexpr int RowsPerTurn = 16;

// The first row whose field equals the key, or -1. RowsPerTurn rows a turn, each
// a compare with memory and a branch; `Masked` for keys shorter than the probe.
template <bool Masked, typename Row, std::size_t Capacity>
int scanRows(const std::array<Row, Capacity>& rows, int count, TextField<NameWidth> Row::*field,
             const NameKey& key) {
    const char* start = reinterpret_cast<const char*>(rows.data());
    std::size_t fieldOffset =
        static_cast<std::size_t>(reinterpret_cast<const char*>((rows[0].*field).data()) - start);
    const char* probes = start + fieldOffset + key.probeOffset;
    auto matches = [&](int row) {
        const char* probe = probes + static_cast<std::size_t>(row) * sizeof(Row);
        std::uint64_t word = loadWord(probe);
        if constexpr (Masked) {
            word &= key.probeMask;
        }
        return word == key.probe &&
               std::memcmp(probe - key.probeOffset, key.text, key.compared) == 0;
    };
    int row = 0;
    for (; row + RowsPerTurn <= count; row += RowsPerTurn) {
        for (int k = 0; k < RowsPerTurn; ++k) {
            if (matches(row + k)) {
                return row + k;
            }
        }
    }
    for (; row < count; ++row) {
        if (matches(row)) {
            return row;
        }
    }
    return -1;
}

// The first row whose field equals the key, or -1.
template <typename Row, std::size_t Capacity>
int findRow(const std::array<Row, Capacity>& rows, int count, TextField<NameWidth> Row::*field,
            const NameKey& key) {
    return key.compared >= WordSize ? scanRows<false>(rows, count, field, key)
                                    : scanRows<true>(rows, count, field, key);
}

// A name as the console shows it. Only a failed look-up comes here.
std::string_view quote(const TextField<NameWidth>& name, int length, MessageEncoding console,
                       std::string& utf8) {
    return quotePlanText(std::string_view(name.data(), static_cast<std::size_t>(length)), console,
                         utf8);
}

int checkNodeClasses(const OntologyPlan& plan, MessageEncoding console) {
    int errors = 0;
    int nodes = sectionCount(plan, PlanSection::Nodes);
    int classes = sectionCount(plan, PlanSection::Class);
    for (int n = 0; n < nodes; ++n) {
        const TextField<NameWidth>& className = plan.nodes[static_cast<std::size_t>(n)].className;
        NameKey key = makeKey(className);
        if (findRow(plan.classes, classes, &ClassEntry::name, key) < 0) {
            std::string utf8;
            std::string_view quoted = quote(className, key.length, console, utf8);
            std::printf("Class Name %.*s in the Node List is Invalid!\n",
                        static_cast<int>(quoted.size()), quoted.data());
            ++errors;
        }
    }
    return errors;
}

// `endNumber` is 1 for the first end of each link, 2 for the second.
int checkLinkEnds(const OntologyPlan& plan, TextField<NameWidth> LinkEntry::*end, int endNumber,
                  MessageEncoding console) {
    int errors = 0;
    int links = sectionCount(plan, PlanSection::Links);
    int nodes = sectionCount(plan, PlanSection::Nodes);
    for (int l = 0; l < links; ++l) {
        const TextField<NameWidth>& id = plan.links[static_cast<std::size_t>(l)].*end;
        NameKey key = makeKey(id);
        if (findRow(plan.nodes, nodes, &NodeEntry::id, key) < 0) {
            std::string utf8;
            std::string_view quoted = quote(id, key.length, console, utf8);
            std::printf("Node %d ID %.*s in the Link List is Invalid!\n", endNumber,
                        static_cast<int>(quoted.size()), quoted.data());
            ++errors;
        }
    }
    return errors;
}

void appendText(char*& out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    out += text.size();
}

int checkLinkRelations(OntologyPlan& plan, MessageEncoding console) {
    int errors = 0;
    int links = sectionCount(plan, PlanSection::Links);
    int relations = sectionCount(plan, PlanSection::Relation);
    for (int l = 0; l < links; ++l) {
        LinkEntry& link = plan.links[static_cast<std::size_t>(l)];
        NameKey key = makeKey(link.relation);
        int row = findRow(plan.relations, relations, &RelationEntry::name, key);
        link.relationRow = row;
        if (row < 0) {
            std::string utf8;
            std::string_view quoted = quote(link.relation, key.length, console, utf8);
            std::printf("Relation Name %.*s in the Link List is Invalid!\n",
                        static_cast<int>(quoted.size()), quoted.data());
            ++errors;
            continue;
        }
        const RelationEntry& relation = plan.relations[static_cast<std::size_t>(row)];
        // At most 15 + 4 + 15 bytes: always fits.
        char* out = link.colorStyle.data();
        appendText(out, fieldText(relation.color));
        appendText(out, "', '");
        appendText(out, fieldText(relation.style));
        *out = '\0';
    }
    return errors;
}

template <std::size_t Width>
void underscoresToBlanks(TextField<Width>& field) {
    std::size_t length = fieldText(field).size();
    std::size_t i = 0;
    while (i < length) {
        if (isLeadByte(field[i])) {
            i += 2;  // a second byte may be 0x5F and stays
            continue;
        }
        if (field[i] == '_') {
            field[i] = ' ';
        }
        ++i;
    }
}

}  // namespace

int validatePlan(OntologyPlan& plan, MessageEncoding console) {
    int errors = checkNodeClasses(plan, console);
    if (errors > 0) {
        return errors;
    }
    // Both passes run, so every first-end message comes before any second-end one.
    errors = checkLinkEnds(plan, &LinkEntry::fromId, 1, console);
    errors += checkLinkEnds(plan, &LinkEntry::toId, 2, console);
    if (errors > 0) {
        return errors;
    }
    return checkLinkRelations(plan, console);
}

void normalisePlan(OntologyPlan& plan) {
    for (int h = 0; h < sectionCount(plan, PlanSection::Project); ++h) {
        underscoresToBlanks(plan.headings[static_cast<std::size_t>(h)].text);
    }
    for (int n = 0; n < sectionCount(plan, PlanSection::Nodes); ++n) {
        underscoresToBlanks(plan.nodes[static_cast<std::size_t>(n)].label);
    }
    for (int l = 0; l < sectionCount(plan, PlanSection::Links); ++l) {
        underscoresToBlanks(plan.links[static_cast<std::size_t>(l)].relation);
    }
}

}  // namespace tarnwick
