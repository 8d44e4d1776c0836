namespace vk { class AssetRegistry; void register_sounds(AssetRegistry&) {} }
