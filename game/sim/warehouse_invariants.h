#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct WarehouseObjects;

// The rules the warehouse keeps in every frame of any run: no raw item or crate made or lost, money never
// below zero, a dock never bound to two trucks, and every pooled item either idle in the pool, on a live
// stack or flying to one. Each break
// is written down with its frame and numbers (the first ones only, so a broken rule doesn't flood).
class WarehouseInvariants {
public:
    static constexpr std::size_t kMaxViolations = 20;
    // An item may be between owners this long (a fade-out, a hand-over) before it counts as lost.
    static constexpr std::int64_t kOrphanGraceFrames = 5 * 60;

    void Check(std::int64_t frame);
    const std::vector<std::string>& violations() const { return _violations; }
    std::int64_t framesChecked() const { return _framesChecked; }

private:
    void Break(std::int64_t frame, const std::string& what);
    void CheckConservation(std::int64_t frame, const WarehouseObjects& objects);
    void CheckMoney(std::int64_t frame);
    void CheckDocks(std::int64_t frame, const WarehouseObjects& objects);
    void CheckPooledItems(std::int64_t frame, const WarehouseObjects& objects);

    std::vector<std::string> _violations;
    std::unordered_map<std::uint64_t, std::int64_t> _orphanSince; // item id -> first frame without an owner
    std::int64_t _framesChecked = 0;
};
