#pragma once

// "Gallery": every picture, animation and template of the assets with its path under it, and every sound
// and track on a tap. Left/right (keys or the arrows) turn the pages. Used for art review and as a
// screenshot test: when the scene ends, the run fails if anything it showed was missing.
void RegisterGalleryScene();
// How many shown items were missing pictures, clips or sounds.
int GalleryMissingCount();
