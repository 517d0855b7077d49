// stb_truetype's and stb_image's implementations, compiled once for the page (PNG only: the sprites).
#define STB_TRUETYPE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WARNINGS
#include <stb/stb_image.h>
#include <stb/stb_truetype.h>
