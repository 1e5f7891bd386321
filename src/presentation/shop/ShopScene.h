#pragma once

// "ShopScene": the black market or the allied outpost, as the stored shop type says.
void BuildShopScene();
void RegisterShopScene();
