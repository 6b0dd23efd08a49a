#pragma once

#include <string>
#include <string_view>

// Saves through the media store, where Platform::Gallery is not to be had.
namespace SaveImage2AndroidGallery {

// The name must end in .png or .jpg; the album may be empty. False, with a line in the log, after any
// failure. An earlier image of the same name is kept.
bool SaveImageToAndroidGallery(std::string_view imageByteData, const std::string& imageNameWithFileExtension,
                               const std::string& imageAlbumName);

}  // namespace SaveImage2AndroidGallery
