/*
 * Turns symbol counts into code lengths, and code lengths into the bit patterns to write. The
 * lengths come from a Huffman tree of which only the number of leaves at each depth is kept; that
 * list is reshaped to respect the limit, then dealt out to the symbols from the most frequent
 * down. The patterns follow from the lengths alone, so a decoder given the lengths can rebuild
 * them.
 */
#include "codec/HuffmanCode.h"

#include <algorithm>
#include <numeric>
#include <queue>

namespace codec {
namespace {

// How many symbols a Huffman tree puts at each depth, from the counts of the symbols used.
std::vector<int> DepthCounts(const std::vector<std::uint64_t>& sortedCounts)
{
    struct Node
    {
        std::uint64_t weight;
        int index;
    };
    // priority_queue keeps its greatest element on top, so the reversed comparison brings out the
    // lightest node.
    const auto heavier = [](const Node& x, const Node& y) { return x.weight > y.weight; };
    std::priority_queue<Node, std::vector<Node>, decltype(heavier)> queue(heavier);
    const int leaves = static_cast<int>(sortedCounts.size());
    // Leaves take the first indices and the n - 1 merged nodes the following ones, so 2n entries
    // suffice.
    std::vector<int> parent(2 * leaves, -1);
    for (int i = 0; i < leaves; ++i)
        queue.push({sortedCounts[i], i});
    int next = leaves;
    while (queue.size() > 1) {
        const Node x = queue.top();
        queue.pop();
        const Node y = queue.top();
        queue.pop();
        parent[x.index] = parent[y.index] = next;
        queue.push({x.weight + y.weight, next++});
    }
    // The root, at next - 1, has depth 0. Counts 5, 2, 1, 1 give depths 1, 2, 3, 3, returned as
    // {0, 1, 1, 2}.
    std::vector<int> depth(next, 0);
    for (int i = next - 2; i >= 0; --i) // parents come after their children
        depth[i] = depth[parent[i]] + 1;
    const int deepest = *std::max_element(depth.begin(), depth.begin() + leaves);
    std::vector<int> atDepth(deepest + 1, 0);
    for (int i = 0; i < leaves; ++i)
        ++atDepth[depth[i]];
    return atDepth;
}

// Moves leaves up until none is deeper than maxBits, keeping the code complete: two leaves
// at the deepest level become one a level up, and a shallower leaf splits to take the other.
void LimitDepth(std::vector<int>& atDepth, int maxBits)
{
    // With maxBits 2, {0, 1, 1, 2} becomes {0, 0, 4, 0}. Going from the deepest level up keeps the
    // level at hand even in a complete code, so taking two at a time ends at zero. The number of
    // leaves must not exceed 2^maxBits, or the search for j finds none to split.
    for (int i = static_cast<int>(atDepth.size()) - 1; i > maxBits; --i) {
        while (atDepth[i] > 0) {
            // Splitting a leaf at i - 1 would only put two back at level i.
            int j = i - 2;
            while (atDepth[j] == 0)
                --j;
            atDepth[i] -= 2;
            atDepth[i - 1] += 1;
            atDepth[j + 1] += 2;
            atDepth[j] -= 1;
        }
    }
    atDepth.resize(std::min<std::size_t>(atDepth.size(), maxBits + 1));
}

} // namespace

std::vector<std::uint8_t> LimitedCodeLengths(const std::vector<std::uint32_t>& counts,
                                             int maxBits)
{
    std::vector<std::uint32_t> used = counts;
    int present = static_cast<int>(std::count_if(used.begin(), used.end(),
                                                 [](std::uint32_t c) { return c > 0; }));
    // If only symbol 7 occurs, symbol 0 is counted once and both get length 1.
    for (std::size_t i = 0; present < 2 && i < used.size(); ++i)
        if (used[i] == 0) {
            used[i] = 1;
            ++present;
        }
    std::vector<int> order(used.size());
    std::iota(order.begin(), order.end(), 0);
    // Unused symbols sort to the end, where the resize drops them.
    std::sort(order.begin(), order.end(), [&](int x, int y) {
        return used[x] != used[y] ? used[x] > used[y] : x < y; // ties in symbol order
    });
    order.resize(present);
    // 64 bits, so that adding up 32-bit counts in the tree cannot wrap.
    std::vector<std::uint64_t> sorted;
    for (int symbol : order)
        sorted.push_back(used[symbol]);
    std::vector<int> atDepth = DepthCounts(sorted);
    LimitDepth(atDepth, maxBits);
    // The most frequent symbols take the shortest codes.
    std::vector<std::uint8_t> lengths(counts.size(), 0);
    // LimitDepth keeps the number of leaves, so each symbol in order gets exactly one length.
    std::size_t next = 0;
    for (int depth = 1; depth < static_cast<int>(atDepth.size()); ++depth)
        for (int k = 0; k < atDepth[depth]; ++k)
            lengths[order[next++]] = static_cast<std::uint8_t>(depth);
    return lengths;
}

std::vector<std::uint16_t> CanonicalCodes(const std::vector<std::uint8_t>& lengths)
{
    // Lengths index these arrays and must be at most 15.
    int countOf[16] = {};
    for (std::uint8_t length : lengths)
        ++countOf[length];
    // Symbols without a code must not push up the first code of length 1.
    countOf[0] = 0;
    int nextCode[16] = {};
    // Lengths 1, 2, 3, 3 start at 0, 10 and 110 in binary; the last symbol gets 111.
    for (int bits = 1, code = 0; bits < 16; ++bits) {
        code = (code + countOf[bits - 1]) << 1;
        nextCode[bits] = code;
    }
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        const int length = lengths[symbol];
        if (length == 0)
            continue;
        const int code = nextCode[length]++;
        int reversed = 0;
        // 110 becomes 011, so its leading bit is written first.
        for (int bit = 0; bit < length; ++bit)
            reversed |= ((code >> bit) & 1) << (length - 1 - bit);
        codes[symbol] = static_cast<std::uint16_t>(reversed);
    }
    return codes;
}

} // namespace codec
