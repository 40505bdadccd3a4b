/* SPDX-License-Identifier: MIT */
/*
 * Secure mode's standard descriptors, as glibc has them. When the kernel
 * starts the program with AT_SECURE (a set-user-ID or set-group-ID
 * program, or one given file capabilities), a closed descriptor 0 is
 * opened on /dev/full for writing only and a closed 1 or 2 on /dev/null
 * for reading only (each with O_NOFOLLOW), so that neither the program's
 * own output nor its input can reach a file it opens later; each must come
 * back as that descriptor and be that character device (1,7 or 1,3). When
 * one cannot be had the program stops at once on a hlt, a SIGSEGV, before
 * any of its code runs (there is no descriptor left to say why on), where
 * glibc stops too.
 *
 * It runs from .preinit_array, before every constructor. It is linked only
 * where a descriptor can be taken: the objects of the functions that give
 * the program a new one (open, openat, dup, pipe, socket, accept, fopen,
 * opendir, mkstemp, the zone files' reader) name it, as fcntl.h does for
 * the exact core's open, so that a program which opens nothing (a printf
 * of its arguments) carries none of it. Written in assembly: 165 bytes of
 * code, where the same steps in C++ took 232 from g++ at -Os.
 */
        .set    AT_SECURE, 23
        .set    SYS_open, 2
        .set    SYS_fstat, 5
        .set    EBADF, 9
        .set    O_NOFOLLOW, 0400000
        .set    STAT_SIZE, 144          /* struct stat: st_mode at 24, st_rdev at 40 */

        .section .text.__minnow_secure_descriptors, "ax", @progbits
        .globl  __minnow_secure_descriptors
        .type   __minnow_secure_descriptors, @function
__minnow_secure_descriptors:
        /*
         * AT_SECURE, from the auxiliary vector past the null pointer that
         * ends the start-up environment (environ, which the start-up code
         * has set and nothing has changed yet; internal/auxv.h reads it the
         * same way).
         */
        movq    environ, %rsi
        testq   %rsi, %rsi
        jz      .Lreturn
1:      lodsq
        testq   %rax, %rax
        jnz     1b
2:      lodsq                           /* a_type; AT_NULL ends the vector */
        movq    %rax, %rdx
        lodsq                           /* a_val */
        cmpq    $AT_SECURE, %rdx
        je      .Lsecure
        testq   %rdx, %rdx
        jnz     2b
.Lreturn:
        ret
.Lsecure:
        testq   %rax, %rax
        jz      .Lreturn
        /*
         * %ebx: the descriptor; fstat fails with EBADF only on a closed
         * one, which is opened (%edi, %esi: the file and the flags) and
         * must then be descriptor %ebx and the device. %rbp: room for the
         * kernel's struct stat.
         */
        pushq   %rbx
        pushq   %rbp
        subq    $STAT_SIZE + 8, %rsp
        movq    %rsp, %rbp
        xorl    %ebx, %ebx
        jmp     1f
.Lhalt: hlt                             /* a SIGSEGV, where glibc ends too */
        jmp     .Lhalt
1:      movl    %ebx, %edi
        movq    %rbp, %rsi
        pushq   $SYS_fstat
        popq    %rax
        syscall
        cmpl    $-EBADF, %eax
        jne     3f
        movl    $.Ldev_null, %edi
        movl    $O_NOFOLLOW, %esi       /* O_RDONLY */
        testl   %ebx, %ebx
        jnz     2f
        movl    $.Ldev_full, %edi
        incl    %esi                    /* O_WRONLY */
2:      pushq   $SYS_open
        popq    %rax
        syscall
        cmpl    %ebx, %eax
        jne     .Lhalt
        movl    %ebx, %edi
        movq    %rbp, %rsi
        pushq   $SYS_fstat
        popq    %rax
        syscall
        testl   %eax, %eax
        jnz     .Lhalt
        movb    25(%rbp), %al           /* st_mode's bits 8-15 */
        andb    $0xf0, %al
        cmpb    $0x20, %al              /* S_IFCHR */
        jne     .Lhalt
        movl    $0x103, %eax            /* st_rdev: 1,3 for 1 and 2 */
        testl   %ebx, %ebx
        jnz     4f
        movb    $7, %al                 /* 1,7 for 0 */
4:      cmpq    %rax, 40(%rbp)
        jne     .Lhalt
3:      incl    %ebx
        cmpl    $3, %ebx
        jb      1b
        addq    $STAT_SIZE + 8, %rsp
        popq    %rbp
        popq    %rbx
        ret
        .size   __minnow_secure_descriptors, . - __minnow_secure_descriptors

        /* Run before every constructor. */
        .section .preinit_array, "aw"
        .p2align 3
        .quad   __minnow_secure_descriptors

        .section .rodata.str1.1, "aMS", @progbits, 1
.Ldev_full:
        .asciz  "/dev/full"
.Ldev_null:
        .asciz  "/dev/null"

        .section .note.GNU-stack, "", @progbits
