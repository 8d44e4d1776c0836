namespace vk { class AssetRegistry; void register_sprites(AssetRegistry&) {} }
