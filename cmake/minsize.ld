/*
 * Layout for size-optimised static programs on minnow: code and read-only
 * data in one read-only, executable segment, zero-initialised data in a
 * writable one, and nothing else. Fewer sections mean fewer section headers
 * in the file; segment permissions stay W^X.
 */
ENTRY(_start)
SECTIONS
{
  . = 0x400000 + SIZEOF_HEADERS;
  .text : { *(.text .text.*) *(.rodata .rodata.*) }
  . = ALIGN(0x1000) + (. & 0xfff);
  .bss : { *(.bss .bss.*) *(COMMON) }
  /DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) }
}
