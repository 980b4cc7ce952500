/* The one compiled copy of the OGG Vorbis decoder. Sounds are read from memory
   (platform::fs::read_file), so the stdio and push-data interfaces stay out. */
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API

#if defined(__GNUC__) && !defined(__clang__)
/* The page scanner reads a header it has just filled; GCC cannot see that. */
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <stb_vorbis.h>
