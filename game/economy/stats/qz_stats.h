/*
 * Names the strings that link a holder's stats to the modifiers aimed at them. A holder's
 * AddStatsTo passes these constants to StatTable::Add, which copies the text into a std::string,
 * and a modifier carries its target as text in statId. The text is therefore what has to match:
 * renaming a constant is a plain code change, while editing its string also changes which stored
 * modifiers fit.
 */
#pragma once
#include <string_view>

// The game's stat keys. An effect's modifier addresses a stat by one of these keys.
struct QZStats {
    // The loading dock lists its upgradeCost under this key; its reward multiplier goes under
    // PackagingPrice.
    static constexpr std::string_view Price = "price";
    static constexpr std::string_view Availability = "availability";
    static constexpr std::string_view Capacity = "capacity";
    static constexpr std::string_view Duration = "duration";
    static constexpr std::string_view ProbabilityWeight = "prob_weight";
    static constexpr std::string_view CooldownDuration = "cooldown_duration";
    // Spelled in camel case, unlike the other keys here.
    static constexpr std::string_view MovementSpeed = "actorSpeed";
    static constexpr std::string_view VisualLevel = "visual_level";
    static constexpr std::string_view ForkliftCount = "forklift_count";
    static constexpr std::string_view ServicePointCount = "service_point_count";
    static constexpr std::string_view GlobalPriceMult = "glb_price_mult";
    static constexpr std::string_view GlobalCooldownMult = "glb_cooldown_mult";
    static constexpr std::string_view MaxTruckOfferCount = "max_truck_offer";
    static constexpr std::string_view BoostDurationMult = "boost_duration_mult";
    static constexpr std::string_view VipDeliveryProbability = "vip_probability";
    static constexpr std::string_view SingleProductDeliveryProbability = "single_delivery_probability";
    static constexpr std::string_view DeliveryCount = "delivery_point_count";
    static constexpr std::string_view TruckCooldown = "truck_cooldown";
    static constexpr std::string_view ParkingAssistant = "parking_assistant";
    static constexpr std::string_view TruckAreaCount = "truck_area_count";
    static constexpr std::string_view PackagingDuration = "packaging_duration";
    static constexpr std::string_view PackagingWorkerCount = "packaging_worker";
    // The dock's capacity uses this key, not the plain Capacity above, so a modifier on "capacity"
    // does not address it.
    static constexpr std::string_view PackagingInventoryCapacity = "packaging_capacity";
    static constexpr std::string_view PackagingPrice = "packaging_price";
    static constexpr std::string_view MaxTruckSize = "max_truck_size";
    static constexpr std::string_view FillPrice = "fill_price";
    static constexpr std::string_view TransportCapacity = "transport_capacity";
    static constexpr std::string_view LoadingDuration = "loading_duration";
    static constexpr std::string_view ForkliftCapacity = "forklift_capacity";
    static constexpr std::string_view ProductProfit = "product_profit";
};
