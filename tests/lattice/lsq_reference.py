#!/usr/bin/env python3
"""Reference values for LtcConTest.cpp's NoisyFitsMatchAFloatEmulation: the lattice least squares and the
conversion to cell constants with standard deviations, emulated in 32-bit floats (every operation rounded to
single precision), written apart from the C++ code. The observed d-spacings are the test's: d of the true
cell (through the inverse metric tensor) times 1 + its deterministic noise.
Run: python3 tests/lattice/lsq_reference.py"""
import math
import struct


def f(x):
    """x rounded to the nearest 32-bit float."""
    return struct.unpack('f', struct.pack('f', x))[0]


# One operation of two floats, exact in double and rounded once: the same as the float operation.
def fadd(a, b): return f(a + b)
def fsub(a, b): return f(a - b)
def fmul(a, b): return f(a * b)
def fdiv(a, b): return f(a / b)
def fsqrt(a): return f(math.sqrt(a))


RAD = f(57.29578)


def refine(sysno, lines):
    nvar = 1; cmap = [0]*7; cmap[1] = 1
    if sysno > 3: nvar += 1; cmap[2] = nvar
    else: cmap[2] = -nvar
    if sysno > 1: nvar += 1; cmap[3] = nvar
    else: cmap[3] = -nvar
    N = len(lines)
    design = [[0.0]*(N+1) for _ in range(7)]
    for n,(h,k,l,d) in enumerate(lines, 1):
        design[abs(cmap[1])][n] = f(design[abs(cmap[1])][n] + h*h)
        design[abs(cmap[2])][n] = f(design[abs(cmap[2])][n] + k*k)
        design[abs(cmap[3])][n] = f(design[abs(cmap[3])][n] + l*l)
    if sysno == 3:
        cmap[6] = -1
        for n,(h,k,l,d) in enumerate(lines, 1): design[1][n] = f(design[1][n] + h*k)
    if sysno == 5:
        cmap[5] = 4; nvar = 4
        for n,(h,k,l,d) in enumerate(lines, 1): design[4][n] = float(h*l)
    if sysno == 6:
        cmap[5] = 5; cmap[4] = 4; cmap[6] = 6; nvar = 6
        for n,(h,k,l,d) in enumerate(lines, 1):
            design[5][n] = float(h*l); design[4][n] = float(k*l); design[6][n] = float(h*k)
    m = 0; rhs = [0.0]*(N+1); dw = [[0.0]*(N+1) for _ in range(7)]
    for n,(h,k,l,d) in enumerate(lines, 1):
        m += 1; rhs[m] = 1.0
        dd = f(d); d2 = fmul(dd, dd)
        for c in range(1, nvar+1): dw[c][m] = fmul(d2, design[c][n])
    # solve
    B = [0.0]*7; Nm = [[0.0]*7 for _ in range(7)]; Inv = [[0.0]*7 for _ in range(7)]
    for i in range(1, nvar+1):
        for kk in range(1, m+1): B[i] = fadd(B[i], fmul(rhs[kk], dw[i][kk]))
    for i in range(1, nvar+1):
        for j in range(1, nvar+1):
            if i <= j:
                s = 0.0
                for kk in range(1, m+1): s = fadd(s, fmul(dw[i][kk], dw[j][kk]))
                Nm[i][j] = s
            else: Nm[i][j] = Nm[j][i]
        Inv[i][i] = 1.0
    if nvar == 1:
        Inv[1][1] = fdiv(1.0, Nm[1][1])
    else:
        for p in range(1, nvar):
            r = p
            for i in range(p+1, nvar+1):
                if abs(Nm[i][p]) > abs(Nm[r][p]): r = i
            assert abs(Nm[r][p]) > f(1e-4)
            if r != p:
                for j in range(p, nvar+1): Nm[r][j], Nm[p][j] = Nm[p][j], Nm[r][j]
                for j in range(1, nvar+1): Inv[r][j], Inv[p][j] = Inv[p][j], Inv[r][j]
            for i in range(p+1, nvar+1):
                fac = fdiv(Nm[i][p], Nm[p][p]); Nm[i][p] = 0.0
                for j in range(p+1, nvar+1): Nm[i][j] = fsub(Nm[i][j], fmul(fac, Nm[p][j]))
                for j in range(1, nvar+1): Inv[i][j] = fsub(Inv[i][j], fmul(fac, Inv[p][j]))
        T = [0.0]*7
        for c in range(1, nvar+1):
            T[nvar] = fdiv(Inv[nvar][c], Nm[nvar][nvar])
            for r in range(nvar-1, 0, -1):
                T[r] = Inv[r][c]
                for j in range(r+1, nvar+1): T[r] = fsub(T[r], fmul(Nm[r][j], T[j]))
                T[r] = fdiv(T[r], Nm[r][r])
            for r in range(1, nvar+1): Inv[r][c] = T[r]
    sol = [0.0]*8; sd = [0.0]*8
    for i in range(1, nvar+1):
        s = 0.0
        for j in range(1, nvar+1): s = fadd(s, fmul(B[j], Inv[i][j]))
        sol[i] = s
    if m > nvar:
        ss = 0.0
        for kk in range(1, m+1):
            fit = 0.0
            for j in range(1, nvar+1): fit = fadd(fit, fmul(dw[j][kk], sol[j]))
            res = fsub(rhs[kk], fit); ss = fadd(ss, fmul(res, res))
        s2 = fdiv(ss, float(m - nvar))
        for j in range(1, nvar+1): sd[j] = fsqrt(abs(fmul(s2, Inv[j][j])))
    coef = [0.0]*8
    for j in range(1, 7): coef[j] = sol[abs(cmap[j])] if cmap[j] else 0.0
    cell, cellsd = cellconst(coef, sd, cmap, nvar)
    return sol, sd, cell, cellsd

P = [0, 2, 3, 1]; R = [0, 3, 1, 2]
def cellconst(coef, coefsd, cmap, nvar):
    coef = list(coef); cell = [0.0]*8; cellsd = [0.0]*8
    G = [0.0]*7; U = [0.0]*4
    for n in (1,2,3): coef[n] = fsqrt(coef[n])
    for n in (1,2,3):
        i = n+3; coef[i] = fdiv(fmul(coef[i], 0.5), fmul(coef[P[n]], coef[R[n]]))
    vf = 1.0; W = 2.0
    for i in (4,5,6):
        c2 = fmul(coef[i], coef[i]); G[i] = fsqrt(fsub(1.0, c2)); vf = fsub(vf, c2); W = fmul(W, coef[i])
    vf = fsqrt(fadd(vf, W))
    for n in (1,2,3):
        p, q = P[n], R[n]; i, j, k = n+3, p+3, q+3
        U[n] = fsub(fmul(coef[j], coef[k]), coef[i])
        G[n] = fmul(G[j], G[k])
        cell[n] = fdiv(G[i], fmul(vf, coef[n]))
        cell[i] = fdiv(U[n], G[n])
    coef[7] = fmul(fmul(fmul(coef[1], coef[2]), coef[3]), vf)
    cell[7] = fdiv(1.0, coef[7])
    M = [[0.0]*8 for _ in range(8)]; K = [[0.0]*8 for _ in range(8)]
    for n in (1,2,3):
        p, q = P[n], R[n]; i, j, k = n+3, p+3, q+3
        M[n][n] = fdiv(-cell[n], coef[n])
        M[n][i] = fdiv(-coef[i], fmul(fmul(coef[n], G[i]), vf))
        M[n][7] = fdiv(-cell[n], vf)
        M[7][n] = fdiv(-cell[7], coef[n])
        M[i][i] = -1.0
        M[i][j] = fadd(fdiv(fmul(coef[j], U[n]), fmul(G[j], G[j])), coef[k])
        M[i][k] = fadd(fdiv(fmul(coef[k], U[n]), fmul(G[k], G[k])), coef[j])
        K[n][n] = fdiv(0.5, coef[n])
        K[i][i] = fdiv(0.5, fmul(coef[p], coef[q]))
        K[i][p] = fdiv(fmul(-0.5, coef[i]), fmul(coef[p], coef[p]))
        K[i][q] = fdiv(fmul(-0.5, coef[i]), fmul(coef[q], coef[q]))
        K[7][n] = fdiv(fmul(-0.5, fadd(fmul(U[p], coef[j]), fmul(U[q], coef[k]))), fmul(fmul(coef[n], coef[n]), vf))
        K[7][i] = fdiv(fmul(K[i][i], U[n]), vf)
    M[7][7] = fdiv(-cell[7], vf)
    for o in range(1, 8):
        S = [0.0]*7
        for t in range(1, 7):
            if cmap[t] == 0: continue
            s = 0.0
            for r in range(1, 8): s = fadd(s, fmul(M[o][r], K[r][t]))
            S[abs(cmap[t])] = fadd(S[abs(cmap[t])], s)
        sq = 0.0
        for c in range(1, nvar+1):
            pr = fmul(S[c], coefsd[c]); sq = fadd(sq, fmul(pr, pr))
        cellsd[o] = fsqrt(sq)
    for n in (1,2,3):
        i = n+3
        s = fsqrt(fsub(1.0, fmul(cell[i], cell[i])))
        if cell[i] == 0: cell[i] = 90.0
        else:
            cell[i] = f(RAD * math.atan(fdiv(s, cell[i])))
            if cell[i] < 0: cell[i] = fadd(180.0, cell[i])
        cellsd[i] = fdiv(fmul(RAD, cellsd[i]), fmul(s, G[n]))
    return cell, cellsd



def d_spacing(cell, h, k, l):
    a, b, c = cell[:3]
    ca, cb, cg = (math.cos(x * math.pi / 180) for x in cell[3:])
    g = [[a * a, a * b * cg, a * c * cb], [a * b * cg, b * b, b * c * ca], [a * c * cb, b * c * ca, c * c]]
    det = (g[0][0] * (g[1][1] * g[2][2] - g[1][2] * g[2][1]) - g[0][1] * (g[1][0] * g[2][2] - g[1][2] * g[2][0])
           + g[0][2] * (g[1][0] * g[2][1] - g[1][1] * g[2][0]))
    inv = [[(g[(j + 1) % 3][(i + 1) % 3] * g[(j + 2) % 3][(i + 2) % 3]
             - g[(j + 1) % 3][(i + 2) % 3] * g[(j + 2) % 3][(i + 1) % 3]) / det for j in range(3)] for i in range(3)]
    v = (h, k, l)
    return 1 / math.sqrt(sum(v[i] * inv[i][j] * v[j] for i in range(3) for j in range(3)))


CUBIC = [(1, 1, 1), (2, 0, 0), (2, 2, 0), (3, 1, 1), (2, 2, 2), (4, 0, 0), (3, 3, 1), (4, 2, 0)]
SYSTEMS = [  # the Systems table of LtcConTest.cpp
    ('cubic', 0, (5.6402, 5.6402, 5.6402, 90, 90, 90), CUBIC),
    ('tetragonal', 1, (4.5937, 4.5937, 2.9587, 90, 90, 90),
     [(1, 1, 0), (1, 0, 1), (2, 0, 0), (1, 1, 1), (2, 1, 0), (2, 1, 1), (2, 2, 0), (0, 0, 2), (3, 1, 0), (3, 0, 1)]),
    ('hexagonal', 2, (2.5040, 2.5040, 6.6562, 90, 90, 120),
     [(0, 0, 2), (1, 0, 0), (1, 0, 1), (1, 0, 2), (0, 0, 4), (1, 0, 3), (1, 0, 4), (1, 1, 0), (1, 1, 2)]),
    ('orthorhombic', 3, (4.7540, 10.1971, 5.9806, 90, 90, 90),
     [(0, 2, 0), (0, 2, 1), (1, 0, 1), (1, 1, 1), (1, 2, 0), (1, 2, 1), (1, 3, 0), (1, 3, 1), (1, 1, 2), (2, 0, 0),
      (2, 1, 1), (1, 4, 0), (2, 2, 2)]),
    ('monoclinic', 4, (9.7460, 8.9990, 5.2510, 90, 105.63, 90),
     [(1, 1, 0), (2, 0, 0), (0, 2, 0), (-1, 1, 1), (0, 2, 1), (2, 2, 0), (-2, 2, 1), (3, 1, 0), (-3, 1, 1),
      (1, 3, 1), (0, 0, 2), (-2, 0, 2), (2, 0, 1), (-1, 3, 2)]),
    ('triclinic', 5, (7.1200, 8.0300, 9.2100, 82.5, 101.3, 94.7),
     [(1, 0, 0), (0, 1, 0), (0, 0, 1), (1, 1, 0), (1, -1, 0), (1, 0, 1), (1, 0, -1), (0, 1, 1), (0, 1, -1),
      (1, 1, 1), (-1, 1, 1), (1, -1, 1), (1, 1, -1), (2, 1, 0), (1, 2, -1), (0, 2, 1), (2, 0, -1), (1, 1, 2)]),
]


def main():
    for name, typ, cell, hkls in SYSTEMS:
        lines = [(h, k, l, d_spacing(cell, h, k, l) * (1 + ((i * 7919) % 11 - 5.0) * 6e-5))
                 for i, (h, k, l) in enumerate(hkls)]
        sol, sd, c, csd = refine(typ + 1, lines)
        row = lambda v: '{' + ', '.join('%.9g' % x for x in v) + '}'
        print('    {"%s", %s, %s, %s, %s},' % (name, row(sol[1:7]), row(sd[1:7]), row(c[1:8]), row(csd[1:8])))


if __name__ == '__main__':
    main()
